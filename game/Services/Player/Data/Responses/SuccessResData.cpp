/*
 * Moves the success flag to and from the "success" field, under one key both ways.
 */
#include "Services/Player/Data/Responses/SuccessResData.h"

namespace TulverminkRemaster::Services::Data {

void SuccessResData::WriteJson(RecordWriter& out) const { out.Bool("success", _success); }

void SuccessResData::ReadJson(RecordReader& in) { in.Bool("success", _success); }

}  // namespace TulverminkRemaster::Services::Data
