// Reading a line list that is read through a cursor (Rewind, then GetNextLine until it answers false).
#pragma once

#include "platform/core/CString.h"

#include <vector>

namespace zumo::test {

// Every line of the list from its first one; the list's cursor ends past its last line.
template <typename LineList> std::vector<CString> Lines(LineList& list)
{
    std::vector<CString> lines;
    CString line;
    list.Rewind();
    while (list.GetNextLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace zumo::test
