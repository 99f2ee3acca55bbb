// Fuzz target: the RTF importer on any bytes. A document that is not RTF stays empty; nothing else
// may crash, hang or read outside its input.
#include "FuzzApplication.h"
#include "FuzzFiles.h"

#include "platform/ui/RtfImporter.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();

    QTextDocument document;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const zumo::RtfImporter::Result result = zumo::RtfImporter::Import(bytes, document);
    if (result == zumo::RtfImporter::Result::NotRtf)
        FUZZ_CHECK(document.isEmpty());
    return 0;
}
