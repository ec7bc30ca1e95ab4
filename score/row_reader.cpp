// row_reader.cpp - measurements, sex codes, ages and dates from the fields of one row.
#include "row_reader.h"

#include "field_values.h"
#include "iso_date.h"

namespace somatrix {
namespace {

constexpr std::size_t kMaxShownValueBytes = 40;

std::string Printable(const CapturedField& field) {
    std::string shown;
    for (char ch : field.text) {
        if (shown.size() == kMaxShownValueBytes) break;
        const unsigned char byte = static_cast<unsigned char>(ch);
        shown.push_back(byte < 0x20 || byte == 0x7f ? '?' : ch);
    }
    if (field.truncated || field.text.size() > kMaxShownValueBytes) shown += "...";
    return shown;
}

}  // namespace

RowReader::RowReader(const ColumnMapping& mapping, std::size_t headerColumns)
    : mapping_(mapping), slotOfColumn_(headerColumns, -1) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const int column = mapping.column[i];
        slotOfInput_[i] = -1;
        if (column == ColumnMapping::kUnmapped) continue;
        int& slot = slotOfColumn_[static_cast<std::size_t>(column)];
        if (slot < 0) slot = static_cast<int>(slotCount_++);
        slotOfInput_[i] = slot;
    }
}

bool RowReader::Read(const CsvScanner& scanner, ScoreInputs& inputs, std::vector<FieldError>& errors) const {
    inputs = ScoreInputs{};
    const std::size_t errorsBefore = errors.size();
    auto field = [&](Input input) -> const CapturedField& {
        return scanner.Captured(static_cast<std::size_t>(slotOfInput_[static_cast<std::size_t>(input)]));
    };
    auto fail = [&](Input input, const char* problem) {
        errors.push_back({mapping_.Column(input), problem, Printable(field(input))});
    };
    // The trimmed text of a mapped field; false when the input is unmapped or the field empty.
    auto text = [&](Input input, std::string_view& value) {
        if (!mapping_.Has(input)) return false;
        value = TrimField(field(input).text);
        if (field(input).truncated) {
            fail(input, "field too long");
            return false;
        }
        return !value.empty();
    };
    auto number = [&](Input input, Reading& reading) {
        std::string_view value;
        if (!text(input, value)) return;
        if (ReadNumber(value, reading.value)) {
            reading.present = true;
        } else {
            fail(input, "not a number");
        }
    };
    auto date = [&](Input input, std::int64_t& day) {
        std::string_view value;
        if (!text(input, value)) return false;
        if (ReadIsoDate(value, day)) return true;
        fail(input, "not a date YYYY-MM-DD");
        return false;
    };

    std::string_view sex;
    if (text(Input::Sex, sex)) {
        if (ReadSexCode(sex, inputs.isMale)) {
            inputs.hasSex = true;
        } else {
            fail(Input::Sex, "unknown sex code (M/F, male/female, boy/girl, 1/2, TRUE/FALSE)");
        }
    }
    if (mapping_.Has(Input::Age)) {
        number(Input::Age, inputs.ageMonths);
        inputs.ageMonths.value = AgeMonthsFromUnit(inputs.ageMonths.value, mapping_.ageUnit);
    } else {
        std::int64_t birthDay = 0;
        std::int64_t visitDay = 0;
        const bool birth = date(Input::Birth, birthDay);
        const bool visit = date(Input::Visit, visitDay);
        if (birth && visit) inputs.ageMonths = {true, AgeMonthsBetween(birthDay, visitDay)};
    }
    number(Input::Height, inputs.heightCm);
    number(Input::Length, inputs.lengthCm);
    number(Input::Weight, inputs.weightKg);
    number(Input::Head, inputs.ofcCm);
    number(Input::Bmi, inputs.bmi);
    number(Input::Sbp, inputs.sbpMmHg);
    number(Input::Dbp, inputs.dbpMmHg);
    number(Input::Hr, inputs.heartRate);
    number(Input::Rr, inputs.respRate);
    return errors.size() == errorsBefore;
}

}  // namespace somatrix
