// Reading back what a recording device context was asked to draw.
#pragma once

#include "platform/DeviceContext.h"
#include "platform/RecordingDeviceContext.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vg::test {

// The readable forms of the calls whose names are listed, in the order they were made.
inline std::vector<std::string> CallLines(const RecordingDeviceContext& dc,
                                          std::initializer_list<std::string_view> ops)
{
    std::vector<std::string> out;
    for (const DrawCall& call : dc.Calls())
        if (std::find(ops.begin(), ops.end(), call.op) != ops.end())
            out.push_back(call.line);
    return out;
}

// The DrawText calls that drew, leaving out the ones that only measured.
inline std::vector<DrawCall> DrawnTexts(const RecordingDeviceContext& dc)
{
    std::vector<DrawCall> out;
    for (const DrawCall& call : dc.CallsOf("DrawText"))
        if (!(static_cast<unsigned>(call.args[4]) & DT_CALCRECT))
            out.push_back(call);
    return out;
}

} // namespace vg::test
