/*
 * Turns JSON members into typed fields for records that list themselves through VisitFields. The
 * public readers look a member up with Find, check its JSON kind and assign the field only once
 * the value is accepted. A bad value calls Fail, which clears the ok flag for good but does not
 * stop the walk, so later members are still filled. The caller therefore has to check Ok()
 * afterwards and discard the record when it is false.
 */
#include "Services/Player/Data/RecordReader.h"

#include <cmath>
#include <limits>

namespace TulverminkRemaster::Services::Data {

namespace {

// The value of a JSON integer when it fits in [min, max]. A whole number written with a fraction
// or an exponent (500.0, 5e2) is that integer; a real fraction is not.
std::optional<std::int64_t> IntegerIn(const RecordJson& value, std::int64_t min, std::int64_t max) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // max + 1 is a power of two, exact as a double, where max itself may not be.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(min) ||
            d >= static_cast<double>(max) + 1.0)
            return std::nullopt;
        // The range test has to come first, because casting a double that does not fit is
        // undefined. For an int, 2147483647.0 gets here and 2147483648.0 does not.
        return static_cast<std::int64_t>(d);
    }
    // Tested before the signed case because is_number_integer is also true for unsigned values,
    // and one above the signed range would turn negative there. No test against min is needed, as
    // both ranges in use start below zero.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < min || i > max) return std::nullopt;
        return i;
    }
    // Strings, booleans and null end here, so "5" in quotes is refused, and a null number fails
    // the text instead of counting as absent.
    return std::nullopt;
}

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

const RecordJson* RecordReader::Find(std::string_view name) {
    const auto it = _object.find(name);
    if (it != _object.end()) return &*it;
    // Failing here lets the readers treat null as "nothing to do" whichever mode is set.
    if (_missing == Missing::Unreadable) Fail();
    return nullptr;
}

void RecordReader::Int(std::string_view name, int& field) {
    const RecordJson* member = Find(name);
    if (!member) return;
    const auto value = IntegerIn(*member, kIntMin, kIntMax);
    if (!value) return Fail();
    field = static_cast<int>(*value);
}

void RecordReader::Long(std::string_view name, std::int64_t& field) {
    const RecordJson* member = Find(name);
    if (!member) return;
    const auto value =
        IntegerIn(*member, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    if (!value) return Fail();
    field = *value;
}

void RecordReader::Bool(std::string_view name, bool& field) {
    const RecordJson* member = Find(name);
    if (!member) return;
    // The numbers 0 and 1 are not taken as booleans.
    if (!member->is_boolean()) return Fail();
    field = member->get<bool>();
}

void RecordReader::String(std::string_view name, std::string& field) {
    const RecordJson* member = Find(name);
    if (!member) return;
    // Null empties the string whatever it held before, whereas a null list leaves its field alone.
    if (member->is_null()) {
        field.clear();
        return;
    }
    if (!member->is_string()) return Fail();
    field = member->get<std::string>();
}

void RecordReader::ItemID(std::string_view name, NonConsumableItemID& field) {
    const RecordJson* member = Find(name);
    if (!member) return;
    const auto value = IntegerIn(*member, kIntMin, kIntMax);
    if (!value) return Fail();
    // The enum has a fixed int type, so the cast is defined for any 32-bit number, listed or not.
    field = static_cast<NonConsumableItemID>(*value);
}

bool RecordReader::ReadItemIDs(const RecordJson& array, std::vector<NonConsumableItemID>& out) {
    out.clear();
    out.reserve(array.size());
    for (const RecordJson& element : array) {
        const auto value = IntegerIn(element, kIntMin, kIntMax);
        if (!value) return false;
        out.push_back(static_cast<NonConsumableItemID>(*value));
    }
    return true;
}

void RecordReader::ItemIDs(std::string_view name, std::vector<NonConsumableItemID>& field) {
    const RecordJson* member = Find(name);
    if (!member || member->is_null()) return;
    if (!member->is_array()) return Fail();
    // Reading into a local keeps the field whole on failure: [1, 9, 2.5] stops at the third
    // element with 1 and 9 already in the local list.
    std::vector<NonConsumableItemID> read;
    if (!ReadItemIDs(*member, read)) return Fail();
    field = std::move(read);
}

void RecordReader::ItemIDs(std::string_view name, std::optional<std::vector<NonConsumableItemID>>& field) {
    const RecordJson* member = Find(name);
    if (!member || member->is_null()) return;
    if (!member->is_array()) return Fail();
    std::vector<NonConsumableItemID> read;
    if (!ReadItemIDs(*member, read)) return Fail();
    // The assignment gives the optional a value even for [], while a missing or null member leaves
    // it as it was.
    field = std::move(read);
}

}  // namespace TulverminkRemaster::Services::Data
