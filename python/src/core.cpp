// core.cpp - the Python extension: the worksheet functions over NumPy arrays, and somatrix score.
#include "score_command.h"
#include "worksheet_functions.h"
#include "worksheet_spans.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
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
            for (std::size_t i = 0; i < rows; ++i) flags[i] = values[0][i] != 0.0 ? 1 : 0;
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
                const double value = values[k][i];
                if (somatrix::ArgumentKindOf(function, k) == somatrix::ArgumentKind::Boolean) {
                    args[k] = {0.0, value != 0.0 ? somatrix::HostBool{1} : somatrix::HostBool{0}};
                } else {
                    args[k] = {value, 0};
                }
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

}  // namespace

PYBIND11_MODULE(_core, module) {
    module.doc() = "The Somatrix calculator: the worksheet function table and somatrix score";
    module.def("functions", &Functions);
    module.def("call", &Call, py::arg("index"), py::arg("columns"), py::arg("sentinels"));
    module.def("score", &Score, py::arg("arguments"));
    module.attr("version") = SOMATRIX_VERSION;
}
