// core.cpp - the Python extension: the worksheet functions over NumPy arrays, and somatrix score.
#include "score_command.h"
#include "shortest_double.h"
#include "worksheet_functions.h"
#include "worksheet_spans.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <thread>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

using somatrix::WorksheetFunction;
using somatrix::WorksheetFunctionTable;
using somatrix::WorksheetValue;
using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

constexpr somatrix::GrowthCalculator kCalculator{};

// What Python needs of a row: its name, help texts, sentinel (None where nothing is rejected) and arguments
// as (name, unit, help, is_boolean).
py::list Functions() {
    py::list functions;
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        py::list arguments;
        for (int i = 0; i < function.argumentCount; ++i) {
            const somatrix::WorksheetArgument& argument = function.arguments[i];
            arguments.append(py::make_tuple(argument.name, argument.unit, argument.help,
                                            somatrix::ArgumentKindOf(function, i) == somatrix::ArgumentKind::Boolean));
        }
        py::object sentinel = py::none();
        if (somatrix::HasSentinel(function)) sentinel = py::float_(function.sentinel);
        functions.append(py::make_tuple(function.name, function.help, function.result, function.rejected, sentinel,
                                        arguments));
    }
    return functions;
}

// Row `index` on n values of each argument column (all of one length); a boolean is converted as the
// spreadsheet converts a cell, nonzero TRUE. Rejected input gives NaN unless the sentinels are asked for.
py::array_t<double> Call(std::size_t index, const std::vector<Column>& columns, bool sentinels) {
    if (index >= WorksheetFunctionTable.size()) throw py::index_error("no such function");
    const WorksheetFunction& function = WorksheetFunctionTable[index];
    if (static_cast<int>(columns.size()) != function.argumentCount) {
        throw py::value_error(std::string(function.name) + " takes " + std::to_string(function.argumentCount) +
                              " arguments");
    }
    const py::ssize_t n = columns.empty() ? 1 : columns[0].size();
    std::vector<const double*> values;
    for (const Column& column : columns) {
        if (column.size() != n) throw py::value_error("the argument arrays differ in length");
        values.push_back(column.data());
    }
    py::array_t<double> result(n);
    double* out = result.mutable_data();
    const bool blankRejected = !sentinels && somatrix::HasSentinel(function);
    const somatrix::WorksheetSpanForm spanForm = somatrix::SpanFormOf(function);
    {
        py::gil_scoped_release release;
        if (spanForm != nullptr) {
            // The span form gives the doubles of a call a row, with the rows' work overlapped.
            const std::size_t rows = static_cast<std::size_t>(n);
            std::vector<somatrix::HostBool> flags(rows);
            for (std::size_t i = 0; i < rows; ++i) flags[i] = somatrix::HostFlagOf(values[0][i]);
            spanForm(flags, {values[1], rows}, {values[2], rows}, {out, rows});
            if (blankRejected) {
                for (std::size_t i = 0; i < rows; ++i) {
                    if (out[i] == function.sentinel) out[i] = std::numeric_limits<double>::quiet_NaN();
                }
            }
            return result;
        }
        WorksheetValue args[somatrix::kMaxWorksheetArguments] = {};
        for (py::ssize_t i = 0; i < n; ++i) {
            for (int k = 0; k < function.argumentCount; ++k) {
                args[k] = somatrix::ArgumentFromNumber(function, k, values[k][i]);
            }
            const double score = function.invoke(kCalculator, args);
            out[i] = blankRejected && score == function.sentinel ? std::numeric_limits<double>::quiet_NaN() : score;
        }
    }
    return result;
}

// `somatrix score` with these arguments (the first "score"); its messages go to standard error.
int Score(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    py::gil_scoped_release release;
    return somatrix::RunScoreCommand(static_cast<int>(arguments.size()), argv.data());
}

// fn(first, last) over the rows [0, rows) in a chunk for each of a few threads, as the scorer spreads its
// rows; one thread for a small frame.
template <class Function>
void ForRowChunks(std::size_t rows, Function fn) {
    constexpr std::size_t kRowsPerThread = 65536;
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>({std::thread::hardware_concurrency(), 8, rows / kRowsPerThread}));
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(fn, rows * t / threads, rows * (t + 1) / threads);
    fn(0, rows / threads);
    for (std::thread& worker : workers) worker.join();
}

// A text field as CSV has it: quoted, its quotes doubled, where it holds a comma, a quote or a line break.
void AppendField(std::string& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The CSV file of a frame for the scorer: the header line as given, then a line a row. A column is a
// float64 array, each value written as its shortest text (empty for NaN; the scorer reads it back to the
// same double), or (quoted, texts): fields already as CSV has them, or texts quoted here where they must
// be. True where a text holds a line break, so that a row is more than one line.
bool WriteCsv(const std::string& path, const std::string& header, const py::list& columns, py::ssize_t rows) {
    const std::size_t count = columns.size();
    std::vector<Column> numbers(count);
    std::vector<std::vector<std::string>> texts(count);
    std::vector<char> isText(count, 0), quoted(count, 0);
    bool lineBreak = false;
    for (std::size_t c = 0; c < count; ++c) {
        isText[c] = py::isinstance<py::tuple>(columns[c]);
        if (isText[c]) {
            const py::tuple column = columns[c].cast<py::tuple>();
            quoted[c] = column[0].cast<bool>();
            texts[c] = column[1].cast<std::vector<std::string>>();
            if (static_cast<py::ssize_t>(texts[c].size()) != rows) throw py::value_error("a column of another length");
            for (const std::string& text : texts[c]) lineBreak = lineBreak || text.find_first_of("\r\n") != std::string::npos;
        } else {
            numbers[c] = columns[c].cast<Column>();
            if (numbers[c].size() != rows) throw py::value_error("a column of another length");
        }
    }
    std::vector<const double*> data(count, nullptr);
    for (std::size_t c = 0; c < count; ++c) data[c] = isText[c] ? nullptr : numbers[c].data();
    {
        py::gil_scoped_release release;
        std::vector<std::string> parts(static_cast<std::size_t>(rows) / 65536 + 1);
        ForRowChunks(static_cast<std::size_t>(rows), [&](std::size_t first, std::size_t last) {
            std::string& out = parts[first / 65536];
            char buffer[somatrix::kMaxShortestDoubleText];
            for (std::size_t r = first; r < last; ++r) {
                for (std::size_t c = 0; c < count; ++c) {
                    if (c > 0) out += ',';
                    if (data[c] == nullptr) {
                        if (quoted[c]) {
                            out += texts[c][r];
                        } else {
                            AppendField(out, texts[c][r]);
                        }
                        continue;
                    }
                    const double value = data[c][r];
                    if (std::isnan(value)) continue;
                    if (std::isinf(value)) {
                        out += value > 0 ? "inf" : "-inf";
                        continue;
                    }
                    out.append(buffer, somatrix::WriteShortestDouble(value, buffer));
                }
                out += '\n';
            }
        });
        std::ofstream file(path, std::ios::binary);
        file << header << '\n';
        for (const std::string& part : parts) file.write(part.data(), static_cast<std::streamsize>(part.size()));
        if (!file) throw std::runtime_error("cannot write " + path);
    }
    return lineBreak;
}

// The fields of a line of the scorer's output after its kept ones: the last `count`, split at commas from
// the right (score fields hold no delimiter or quote).
bool TrailingFields(std::string_view line, std::size_t count, std::string_view* fields) {
    std::size_t last = line.size();
    for (std::size_t k = count; k-- > 0;) {
        const std::size_t comma = last == 0 ? std::string_view::npos : line.rfind(',', last - 1);
        if (comma == std::string_view::npos) return false;
        fields[k] = line.substr(comma + 1, last - comma - 1);
        last = comma;
    }
    return true;
}

// The last `count` fields of each line after the header of the scorer's output, as (matrix, words): row k
// of the float64 matrix is column k where its fields are numbers or empty (read exactly; empty is NaN);
// words[k] the texts of a column that holds other words (None for empty). None where the file has not one
// line a row.
py::object ReadScoreColumns(const std::string& path, std::size_t count, std::size_t rows) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::size_t size = static_cast<std::size_t>(file.tellg());
    // Not zero-filled first: the file fills it.
    const std::unique_ptr<char[]> bytes(new char[size]);
    file.seekg(0);
    file.read(bytes.get(), static_cast<std::streamsize>(size));
    const std::string_view text(bytes.get(), size);
    std::vector<std::string_view> lines;
    lines.reserve(rows);
    std::size_t start = text.find('\n');
    if (!file || start == std::string_view::npos) return py::none();
    for (++start; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::size_t last = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text.data() + start, last - start);
        start = end + 1;
    }
    if (lines.size() != rows) return py::none();
    // One block of count rows of `rows` doubles, each score's values contiguous: a DataFrame takes it whole.
    py::array_t<double> matrix({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(rows)});
    std::vector<double*> out;
    for (std::size_t k = 0; k < count; ++k) out.push_back(matrix.mutable_data() + k * rows);
    // A column is text where any field of it is not a number: each thread marks its own, then they are
    // joined. Char, not bool, so that threads write separate bytes.
    std::vector<std::vector<char>> textIn(rows / 65536 + 1, std::vector<char>(count, 0));
    std::vector<char> unread(rows / 65536 + 1, 0);
    {
        py::gil_scoped_release release;
        ForRowChunks(rows, [&](std::size_t first, std::size_t last) {
            std::vector<char>& isText = textIn[first / 65536];
            std::vector<std::string_view> fields(count);
            for (std::size_t r = first; r < last; ++r) {
                if (!TrailingFields(lines[r], count, fields.data())) {
                    unread[first / 65536] = 1;
                    return;
                }
                for (std::size_t k = 0; k < count; ++k) {
                    const std::string_view field = fields[k];
                    out[k][r] = std::numeric_limits<double>::quiet_NaN();
                    if (field.empty() || isText[k]) continue;
                    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out[k][r]);
                    isText[k] = error != std::errc() || end != field.data() + field.size();
                }
            }
        });
    }
    for (const char chunkUnread : unread) {
        if (chunkUnread) return py::none();
    }
    std::vector<bool> isText(count, false);
    for (const std::vector<char>& chunk : textIn) {
        for (std::size_t k = 0; k < count; ++k) isText[k] = isText[k] || chunk[k] != 0;
    }
    std::vector<std::string_view> fields(count);
    py::dict words_of;
    for (std::size_t k = 0; k < count; ++k) {
        if (!isText[k]) continue;
        py::list words;
        for (std::size_t r = 0; r < rows; ++r) {
            TrailingFields(lines[r], count, fields.data());
            if (fields[k].empty()) {
                words.append(py::none());
            } else {
                words.append(py::str(fields[k].data(), fields[k].size()));
            }
        }
        words_of[py::int_(k)] = words;
    }
    return py::make_tuple(matrix, words_of);
}

}  // namespace

PYBIND11_MODULE(_core, module) {
    module.doc() = "The Somatrix calculator: the worksheet function table and somatrix score";
    module.def("functions", &Functions);
    module.def("call", &Call, py::arg("index"), py::arg("columns"), py::arg("sentinels"));
    module.def("score", &Score, py::arg("arguments"));
    module.def("write_csv", &WriteCsv, py::arg("path"), py::arg("header"), py::arg("columns"), py::arg("rows"));
    module.def("read_score_columns", &ReadScoreColumns, py::arg("path"), py::arg("count"), py::arg("rows"));
    module.attr("version") = SOMATRIX_VERSION;
}
