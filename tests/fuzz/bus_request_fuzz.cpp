// Fuzz target: the message bus's request datagrams, which arrive from other programs.
//
// Any bytes either decode or are refused; what decodes encodes again into bytes that decode to the
// same request, and those bytes encode again unchanged.
#include "FuzzFiles.h"

#include "platform/core/MessageBus.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool SameRequest(const zumo::bus::BusRequest& a, const zumo::bus::BusRequest& b)
{
    return a.kind == b.kind && a.query.anyClass == b.query.anyClass && a.query.className == b.query.className &&
           a.query.anyName == b.query.anyName && a.query.windowName == b.query.windowName && a.window == b.window &&
           a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.dwData == b.dwData &&
           a.data == b.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zumo::bus::BusRequest request;
    if (!zumo::bus::DecodeRequest(reinterpret_cast<const char*>(data), size, request))
        return 0;
    const std::vector<char> bytes = zumo::bus::EncodeRequest(request);
    zumo::bus::BusRequest again;
    FUZZ_CHECK(zumo::bus::DecodeRequest(bytes.data(), bytes.size(), again));
    FUZZ_CHECK(SameRequest(request, again));
    FUZZ_CHECK(zumo::bus::EncodeRequest(again) == bytes);
    // A request cut by one byte or grown by one is refused.
    zumo::bus::BusRequest ignored;
    FUZZ_CHECK(!zumo::bus::DecodeRequest(bytes.data(), bytes.size() - 1, ignored));
    std::vector<char> longer = bytes;
    longer.push_back('\0');
    FUZZ_CHECK(!zumo::bus::DecodeRequest(longer.data(), longer.size(), ignored));
    return 0;
}
