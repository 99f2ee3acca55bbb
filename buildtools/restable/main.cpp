// restable: gives a linked program its resource table (replacing any table it has): the version block
// as RT_VERSION 1, language 0, and any further entries read from files.
//
//   restable <program> [--file-version a.b.c.d] [--product-version a.b.c.d] [--string-table 040904b0]
//            [--string Key=Value]... [--text-room N] [--resource TYPE NAME LANGUAGE FILE]...
//
// The version block is written when --file-version is given; its strings keep the order given.
// --text-room pads the values that the compile run overwrites in place (CompanyName, FileDescription,
// LegalCopyright, InternalName) with spaces to at least N characters. A TYPE or NAME of decimal
// digits is a number (3 is RT_ICON), anything else a text.
#include "platform/core/ResourceTable.h"
#include "platform/core/VersionBlock.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

int Fail(const QString& text)
{
    std::fprintf(stderr, "restable: %s\n", qPrintable(text));
    return 1;
}

zumo::ResourceId ParseId(const QString& text)
{
    bool number = false;
    const uint value = text.toUInt(&number, 10);
    if (number && value <= 0xFFFF)
        return zumo::ResourceId(static_cast<int>(value));
    return zumo::ResourceId(text);
}

bool IsPatchedInPlace(const QString& key)
{
    for (const char* patched : {"CompanyName", "FileDescription", "LegalCopyright", "InternalName"})
        if (key.compare(QLatin1String(patched), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return Fail(QStringLiteral("no program file given"));
    const QString program = args.takeFirst();

    zumo::VersionBlockContent version;
    bool withVersion = false;
    int textRoom = 0;
    zumo::ResourceTable table;
    std::vector<zumo::ResourceEntry> extra;

    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        const auto value = [&](int count) {
            QStringList values;
            for (int i = 0; i < count && !args.isEmpty(); ++i)
                values << args.takeFirst();
            return values;
        };
        if (option == QLatin1String("--file-version") || option == QLatin1String("--product-version")) {
            const QStringList v = value(1);
            auto& numbers = option == QLatin1String("--file-version") ? version.fileVersion : version.productVersion;
            if (v.size() != 1 || !zumo::ParseVersionNumbers(v[0], numbers))
                return Fail(QStringLiteral("%1 needs a version like 2.1.15.0").arg(option));
            if (option == QLatin1String("--file-version"))
                withVersion = true;
        } else if (option == QLatin1String("--string-table")) {
            const QStringList v = value(1);
            bool hex = false;
            if (v.size() == 1 && v[0].size() == 8)
                v[0].toUInt(&hex, 16);
            if (!hex)
                return Fail(QStringLiteral("--string-table needs eight hex digits like 040904b0"));
            version.stringTable = v[0];
        } else if (option == QLatin1String("--string")) {
            const QStringList v = value(1);
            const qsizetype eq = v.isEmpty() ? -1 : v[0].indexOf(QLatin1Char('='));
            if (eq <= 0)
                return Fail(QStringLiteral("--string needs Key=Value"));
            version.strings.emplace_back(v[0].left(eq), v[0].mid(eq + 1));
        } else if (option == QLatin1String("--text-room")) {
            const QStringList v = value(1);
            bool ok = false;
            textRoom = v.isEmpty() ? 0 : v[0].toInt(&ok);
            if (!ok || textRoom < 0 || textRoom > 100)
                return Fail(QStringLiteral("--text-room needs a number from 0 to 100"));
        } else if (option == QLatin1String("--resource")) {
            const QStringList v = value(4);
            bool ok = false;
            const uint language = v.size() == 4 ? v[2].toUInt(&ok, 10) : 0;
            if (v.size() != 4 || !ok || language > 0xFFFF)
                return Fail(QStringLiteral("--resource needs TYPE NAME LANGUAGE FILE"));
            QFile file(v[3]);
            if (!file.open(QIODevice::ReadOnly))
                return Fail(QStringLiteral("cannot read %1: %2").arg(v[3], file.errorString()));
            extra.push_back({ParseId(v[0]), ParseId(v[1]), static_cast<WORD>(language), file.readAll()});
        } else {
            return Fail(QStringLiteral("unknown option %1").arg(option));
        }
    }

    if (withVersion) {
        for (auto& [key, text] : version.strings)
            if (IsPatchedInPlace(key) && text.size() < textRoom)
                text = text.leftJustified(textRoom, QLatin1Char(' '));
        table.Set(RT_VERSION, VS_VERSION_INFO, 0, zumo::BuildVersionBlock(version));
    }
    for (const zumo::ResourceEntry& e : extra)
        if (!table.Set(e.type, e.name, e.language, e.data))
            return Fail(QStringLiteral("bad resource id %1/%2").arg(e.type.ToString(), e.name.ToString()));

    // Replaces whatever table the file had: the file gets exactly these entries. The new file is written
    // beside the program and renamed over it, so the program keeps its permissions.
    QFile source(program);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(program, source.errorString()));
    QByteArray bytes;
    QString error;
    if (!table.ReplaceIn(source.readAll(), bytes, &error))
        return Fail(QStringLiteral("%1: %2").arg(program, error));
    source.close();
    QSaveFile target(program);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(program, target.errorString()));
    return 0;
}
