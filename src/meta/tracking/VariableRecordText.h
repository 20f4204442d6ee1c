#pragma once
#include <string>

#include "meta/tracking/VariableData.h"

namespace meta {

// Writes `data` as the JSON text JsonUtility::ToJson gives (the same fields in the same order;
// numbers as the JSON writer prints them) into `out`, reusing its storage: a statistic saved at
// every change allocates nothing once `out` has grown to its longest record.
void WriteRecordText(const VariableData& data, std::string& out);

}  // namespace meta
