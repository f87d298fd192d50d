/*
 * Turns lists of item ids into JSON arrays of plain numbers, the optional overload delegating to
 * the vector one.
 */
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

void RecordWriter::ItemIDs(std::string_view name, const std::vector<NonConsumableItemID>& values) {
    RecordJson array = RecordJson::array();
    for (NonConsumableItemID id : values) array.push_back(static_cast<int>(id));
    _object[std::string(name)] = std::move(array);
}

void RecordWriter::ItemIDs(std::string_view name, const std::optional<std::vector<NonConsumableItemID>>& values) {
    // A named vector keeps both arms of the conditional lvalues, so a present list is not copied.
    static const std::vector<NonConsumableItemID> kNone;
    ItemIDs(name, values ? *values : kNone);
}

}  // namespace TulverminkRemaster::Services::Data
