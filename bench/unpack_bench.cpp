// Decoding speed of the packed format: CZipper on 32 MiB of executable code (the machine's Qt 6
// Core, Gui and Widgets libraries, concatenated and repeated), in MB/s of output, beside a decoder of
// the same model that finds each symbol by a plain scan from symbol 0, CCompress::UnpackFile from
// file to file, and xz -dc and gzip -dc of the same bytes, all measured in this run.
//
// The input is packed with the build's packer (buildtools/zumopack), found beside this program's
// build folder or through ZUMOPACK.
#include "velmora/deploy/CCompress.h"
#include "velmora/deploy/CZipper.h"

#include "BenchTiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype kInputSize = 32 * 1024 * 1024;
// Best of five: the figures are read on shared machines, where single runs vary much.
constexpr int kRuns = 5;

double Best(const std::function<void()>& run)
{
    return BestOf(kRuns, run);
}

QByteArray QtLibraries()
{
    QByteArray all;
    for (const char* name : {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6"}) {
        QFile f(QString("/usr/lib/x86_64-linux-gnu/") + name);
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    if (all.isEmpty())
        return all;
    QByteArray input;
    while (input.size() < kInputSize)
        input += all;
    input.truncate(kInputSize);
    return input;
}

// The model's symbol found by walking up from symbol 0, as the format's description states it.
int DecodePlainScan(const BYTE* input, DWORD inputSize, BYTE* output, DWORD length)
{
    FrequencyModel model;
    InitFrequencyModel(model);
    RangeDecoderState state;
    InitRangeDecoder(state, input, inputSize);
    for (DWORD i = 0; i < length; ++i) {
        state.range /= model.total;
        const DWORD value = (state.code - state.low) / state.range;
        if (value >= model.total)
            return CZipper::errSymbolOutsideRange;
        int symbol = 0;
        DWORD start = 0;
        while (start + model.counts[symbol] <= value)
            start += model.counts[symbol++];
        NarrowAndNormalize(model, state, start, symbol);
        UpdateFrequencyModel(model, symbol);
        if (state.error != 0)
            return state.error;
        output[i] = static_cast<BYTE>(symbol);
    }
    return 0;
}

QString Packer()
{
    const QByteArray given = qgetenv("ZUMOPACK");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    return QCoreApplication::applicationDirPath() + "/../buildtools/zumopack/zumopack";
}

bool Run(const QString& program, const QStringList& arguments, const QString& output = QString())
{
    QProcess process;
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void Row(const char* what, double seconds, double bytes)
{
    std::printf("%-38s %9.3f s %10.1f MB/s\n", what, seconds, bytes / seconds / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray input = QtLibraries();
    if (input.isEmpty()) {
        std::fprintf(stderr, "the Qt 6 libraries were not found\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString plainPath = folder.path() + "/input.bin";
    const QString packedPath = folder.path() + "/input.packed";
    QFile plain(plainPath);
    if (!plain.open(QIODevice::WriteOnly) || plain.write(input) != input.size())
        return 1;
    plain.close();
    if (!Run(Packer(), {"--key", packed_format::kDefaultPlayerKey, plainPath, packedPath})) {
        std::fprintf(stderr, "packing with %s failed (build the target zumopack)\n", qPrintable(Packer()));
        return 1;
    }
    if (!Run("xz", {"-k", "-6", "-T1", plainPath}) || !Run("gzip", {"-k", "-6", plainPath})) {
        std::fprintf(stderr, "xz or gzip failed\n");
        return 1;
    }

    // The range-coded body, unscrambled as UnpackFile does before decoding.
    QFile packedFile(packedPath);
    if (!packedFile.open(QIODevice::ReadOnly))
        return 1;
    QByteArray body = packedFile.readAll().mid(packed_format::kHeaderSize);
    CString keyString;
    CString keyCheck;
    CCompress::BuildKey(packed_format::kDefaultPlayerKey, keyString, keyCheck);
    BYTE* bodyData = reinterpret_cast<BYTE*>(body.data());
    const DWORD bodySize = static_cast<DWORD>(body.size());
    CCompress::UnscrambleByKey(bodyData, bodySize, keyString);
    CCompress::UnscrambleByIndex(bodyData, bodySize);

    std::vector<BYTE> output(static_cast<std::size_t>(input.size()));
    const DWORD length = static_cast<DWORD>(input.size());
    bool ok = true;
    auto check = [&](int error) {
        ok = ok && error == 0 && std::memcmp(output.data(), input.constData(), output.size()) == 0;
    };

    std::printf("input: %lld bytes of Qt 6 library code; packed body %u bytes (ratio %.3f)\n",
                static_cast<long long>(input.size()), bodySize, double(bodySize) / double(length));
    std::printf("%-38s %11s %15s\n", "decoder", "best of 5", "output speed");
    CZipper zipper;
    const double fast = Best([&] { check(zipper.DecodeBlock(bodyData, bodySize, output.data(), length)); });
    Row("CZipper::DecodeBlock", fast, length);
    const double scan = Best([&] { check(DecodePlainScan(bodyData, bodySize, output.data(), length)); });
    Row("same model, plain scan", scan, length);
    const double unpack = Best([&] {
        CCompress compress;
        compress.SetKey(packed_format::kDefaultPlayerKey);
        const bool unpacked = compress.UnpackFile(CString(packedPath), CString(folder.path() + "/unpacked.bin")) == 1;
        if (!unpacked)
            std::fprintf(stderr, "UnpackFile failed with code %d\n", compress.GetErrorCode());
        ok = ok && unpacked;
    });
    Row("CCompress::UnpackFile (file to file)", unpack, length);
    const double xz = Best([&] { ok = Run("xz", {"-dc", plainPath + ".xz"}, "/dev/null") && ok; });
    Row("xz -dc", xz, length);
    const double gzip = Best([&] { ok = Run("gzip", {"-dc", plainPath + ".gz"}, "/dev/null") && ok; });
    Row("gzip -dc", gzip, length);
    std::printf("CZipper is %.2f times the plain scan\n", scan / fast);
    if (!ok) {
        std::fprintf(stderr, "a decoder gave wrong output or failed\n");
        return 1;
    }
    return 0;
}
