// Fuzz target: the picture reader on any bytes. A picture it accepts has a size and can be drawn.
#include "FuzzApplication.h"
#include "FuzzFiles.h"

#include "foundation/CPicture.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();

    CPicture picture;
    if (!picture.LoadFromMemory(static_cast<DWORD>(size), data)) {
        FUZZ_CHECK(!picture.IsValid());
        return 0;
    }
    FUZZ_CHECK(picture.IsValid() && picture.GetWidth() > 0 && picture.GetHeight() > 0);
    CBitmap bitmap;
    CDC dc;
    picture.RenderToBitmap(&dc, &bitmap, 16, 16);
    return 0;
}
