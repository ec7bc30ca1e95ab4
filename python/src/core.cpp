// core.cpp - the Python extension: the worksheet functions over NumPy arrays, and somatrix score of a frame.
#include "output_buffer.h"
#include "score_command.h"
#include "shortest_double.h"
#include "system.h"
#include "worksheet_functions.h"
#include "worksheet_spans.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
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

// Rows of a frame a thread writes as CSV at least.
constexpr std::size_t kRowsPerThread = 65536;

// fn(chunk, first, last) for each of `chunks` chunks of the rows [0, rows), each on a thread of its own.
template <class Function>
void ForRowChunks(std::size_t chunks, std::size_t rows, Function fn) {
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < chunks; ++t) workers.emplace_back(fn, t, rows * t / chunks, rows * (t + 1) / chunks);
    fn(0, 0, rows / chunks);
    for (std::thread& worker : workers) worker.join();
}

// A text field as CSV has it: quoted, its quotes doubled, where it holds a comma, a quote or a line break.
void WriteField(somatrix::OutputBuffer& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.Write(field);
        return;
    }
    out.Put('"');
    for (const char c : field) {
        if (c == '"') out.Put('"');
        out.Put(c);
    }
    out.Put('"');
}

// The UTF-8 texts of a list of str and missing values (None, NaN: an empty text), valid while the list
// holds them.
std::vector<std::string_view> TextsOf(const py::list& list) {
    std::vector<std::string_view> texts;
    texts.reserve(list.size());
    for (const py::handle item : list) {
        if (!PyUnicode_Check(item.ptr())) {
            texts.emplace_back();
            continue;
        }
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(item.ptr(), &size);
        if (text == nullptr) throw py::error_already_set();
        texts.emplace_back(text, static_cast<std::size_t>(size));
    }
    return texts;
}

// A frame's columns as FrameCsv takes them: for each, its doubles, or its texts and whether they are
// fields already as CSV has them.
struct FrameColumns {
    std::vector<Column> numbers;
    std::vector<py::list> lists;  // holding the texts
    std::vector<std::vector<std::string_view>> texts;
    std::vector<char> quoted;
    std::vector<const double*> data;  // null for a column of texts
};

// The rows [first, last) of the frame as CSV lines.
void WriteRows(const FrameColumns& frame, std::size_t first, std::size_t last, somatrix::OutputBuffer& out) {
    const std::size_t count = frame.data.size();
    for (std::size_t r = first; r < last; ++r) {
        for (std::size_t c = 0; c < count; ++c) {
            if (c > 0) out.Put(',');
            if (frame.data[c] == nullptr) {
                if (frame.quoted[c]) {
                    out.Write(frame.texts[c][r]);
                } else {
                    WriteField(out, frame.texts[c][r]);
                }
                continue;
            }
            const double value = frame.data[c][r];
            if (std::isnan(value)) continue;
            if (std::isinf(value)) {
                out.Write(value > 0 ? "inf" : "-inf");
                continue;
            }
            char* const text = out.Reserve(somatrix::kMaxShortestDoubleText);
            out.Commit(somatrix::WriteShortestDouble(value, text));
        }
        out.Put('\n');
    }
}

// The CSV bytes of a frame, in one block.
struct FrameBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// The CSV bytes of a frame for the scorer: the header line as given, then a line a row. A column is a
// float64 array, each value written as its shortest text (empty for NaN; the scorer reads it back to the
// same double), or (quoted, texts): a list of fields already as CSV has them, or of texts (or missing
// values) quoted here where they must be. A text may hold a line break: its field is quoted, and the row is still one record.
// The rows are written on the threads the scorer would take, each its share, then put together.
FrameBytes FrameCsv(const std::string& header, const py::list& columns, std::size_t rows) {
    const std::size_t count = columns.size();
    FrameColumns frame{std::vector<Column>(count), std::vector<py::list>(count),
                       std::vector<std::vector<std::string_view>>(count), std::vector<char>(count, 0),
                       std::vector<const double*>(count, nullptr)};
    for (std::size_t c = 0; c < count; ++c) {
        if (py::isinstance<py::tuple>(columns[c])) {
            const py::tuple column = columns[c].cast<py::tuple>();
            frame.quoted[c] = column[0].cast<bool>();
            frame.lists[c] = column[1].cast<py::list>();
            frame.texts[c] = TextsOf(frame.lists[c]);
            if (frame.texts[c].size() != rows) throw py::value_error("a column of another length");
        } else {
            frame.numbers[c] = columns[c].cast<Column>();
            if (static_cast<std::size_t>(frame.numbers[c].size()) != rows) {
                throw py::value_error("a column of another length");
            }
            frame.data[c] = frame.numbers[c].data();
        }
    }
    py::gil_scoped_release release;
    const std::size_t chunks = std::clamp<std::size_t>(rows / kRowsPerThread, 1, somatrix::cli::UsableCores());
    std::vector<somatrix::OutputBuffer> parts(chunks);
    ForRowChunks(chunks, rows, [&](std::size_t chunk, std::size_t first, std::size_t last) {
        WriteRows(frame, first, last, parts[chunk]);
    });
    std::vector<std::size_t> offsets(chunks + 1, header.size() + 1);
    for (std::size_t t = 0; t < chunks; ++t) offsets[t + 1] = offsets[t] + parts[t].HeldBytes();
    FrameBytes csv{std::unique_ptr<char[]>(new char[offsets[chunks]]), offsets[chunks]};
    header.copy(csv.data.get(), header.size());
    csv.data[header.size()] = '\n';
    ForRowChunks(chunks, rows, [&](std::size_t chunk, std::size_t, std::size_t) {
        const std::string_view part = parts[chunk].Held();
        part.copy(csv.data.get() + offsets[chunk], part.size());
    });
    return csv;
}

// Each record's scores as the double its cell reads back as, column after column: record r of column k at
// k * rows + r. A frame's row is one record of its CSV, so that there are as many records as rows.
class FrameSink : public somatrix::ScoreSink {
public:
    explicit FrameSink(std::size_t rows) : rows_(rows) {}

    void Begin(const somatrix::RowScorer& scorer, const std::vector<int>& inPlaceOf) override {
        scorer_ = &scorer;
        inPlaceOf_ = inPlaceOf;
        for (const somatrix::RowScorer::Column& column : scorer.Columns()) {
            names_.emplace_back(column.entry->name);
            valueNames_.push_back(column.entry->valueNames);
        }
        // Not zero-filled first: every record fills its row.
        values_.reset(new double[names_.size() * rows_]);
        begun_ = true;
    }

    void Take(std::uint64_t record, const somatrix::RowResults& results) override {
        if (record >= rows_) {
            extra_.store(true, std::memory_order_relaxed);
            return;
        }
        if (record + 1 == rows_) last_.store(true, std::memory_order_relaxed);
        double* const out = values_.get() + record;
        for (std::size_t k = 0; k < names_.size(); ++k) out[k * rows_] = scorer_->CellValue(results, k);
    }

    // (names, in_place, matrix, words): the score columns' names; for each, the frame's column it replaces
    // or -1; the count x rows float64 matrix; and for each column of names that has any, a list of its texts
    // (None for an empty cell) by column index. None where the run stopped before the rows.
    py::object Result() {
        if (!begun_) return py::none();
        if (extra_.load() || (rows_ != 0 && !last_.load())) {
            throw std::runtime_error("somatrix.score: the frame's CSV did not give one record a row");
        }
        const std::size_t count = names_.size();
        double* const values = values_.release();
        const py::capsule owner(values, [](void* p) { delete[] static_cast<double*>(p); });
        const auto rows = static_cast<py::ssize_t>(rows_);
        const py::array_t<double> matrix({static_cast<py::ssize_t>(count), rows},
                                         {rows * static_cast<py::ssize_t>(sizeof(double)),
                                          static_cast<py::ssize_t>(sizeof(double))},
                                         values, owner);
        py::dict words;
        for (std::size_t k = 0; k < count; ++k) {
            if (valueNames_[k] == nullptr) continue;
            const double* const cells = values + k * rows_;
            // A column all of whose cells are empty stays a float column, as its CSV reads.
            if (std::all_of(cells, cells + rows_, [](double cell) { return std::isnan(cell); })) continue;
            // One str for each name, shared by its cells.
            std::vector<py::object> names;
            py::list texts(rows_);
            for (std::size_t r = 0; r < rows_; ++r) {
                if (std::isnan(cells[r])) {
                    texts[r] = py::none();
                    continue;
                }
                const auto name = static_cast<std::size_t>(cells[r]);
                while (names.size() <= name) names.push_back(py::str(valueNames_[k][names.size()]));
                texts[r] = names[name];
            }
            words[py::int_(k)] = texts;
        }
        return py::make_tuple(names_, inPlaceOf_, matrix, words);
    }

private:
    std::size_t rows_;
    const somatrix::RowScorer* scorer_ = nullptr;
    std::vector<std::string> names_;
    std::vector<const char* const*> valueNames_;
    std::vector<int> inPlaceOf_;
    std::unique_ptr<double[]> values_;
    bool begun_ = false;
    std::atomic<bool> extra_{false};
    std::atomic<bool> last_{false};
};

// `somatrix score` with these arguments (the first "score") on the CSV bytes of a frame of `rows` rows,
// each row one record; its messages go to standard error. (status, FrameSink::Result()).
py::tuple ScoreBytes(std::vector<std::string> arguments, std::string_view csv, std::size_t rows) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    FrameSink sink(rows);
    int status = 0;
    {
        py::gil_scoped_release release;
        status = somatrix::RunScoreCommandOnBytes(static_cast<int>(arguments.size()), argv.data(), csv, "the DataFrame",
                                                   sink);
    }
    return py::make_tuple(status, sink.Result());
}

// A frame's columns (as FrameCsv takes them) scored.
py::tuple ScoreColumns(std::vector<std::string> arguments, const std::string& header, const py::list& columns,
                       std::size_t rows) {
    const FrameBytes csv = FrameCsv(header, columns, rows);
    return ScoreBytes(std::move(arguments), std::string_view(csv.data.get(), csv.size), rows);
}

// A frame written as CSV by pandas scored.
py::tuple ScoreCsv(std::vector<std::string> arguments, const py::bytes& csv, std::size_t rows) {
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(csv.ptr(), &data, &size) != 0) throw py::error_already_set();
    return ScoreBytes(std::move(arguments), std::string_view(data, static_cast<std::size_t>(size)), rows);
}

}  // namespace

PYBIND11_MODULE(_core, module) {
    module.doc() = "The Somatrix calculator: the worksheet function table and somatrix score";
    module.def("functions", &Functions);
    module.def("call", &Call, py::arg("index"), py::arg("columns"), py::arg("sentinels"));
    module.def("score_columns", &ScoreColumns, py::arg("arguments"), py::arg("header"), py::arg("columns"),
               py::arg("rows"));
    module.def("score_csv", &ScoreCsv, py::arg("arguments"), py::arg("csv"), py::arg("rows"));
    module.attr("version") = SOMATRIX_VERSION;
}
