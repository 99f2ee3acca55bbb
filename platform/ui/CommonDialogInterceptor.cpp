/*
 * Decides where the answer to a common dialog request comes from: the innermost interceptor, then
 * the environment script, then a real dialog window, and a cancel when there is no display.
 * Scripted answers are text, which is parsed, checked against the kind of request and logged in
 * the same notation. An answer carries no type tag: its kind follows from the confirmed mark, the
 * paths and the font's face name, tested in that order.
 */
#include "CommonDialogInterceptor.h"

#include "CommonDialogWindow.h"
#include "Screen.h"

#include "platform/core/PathRules.h"

#include <QApplication>
#include <QColor>

#include <cstdio>

namespace zumo {

namespace {

seam::EnvironmentScript& Environment()
{
    // Built on the first call and kept for the rest of the run, so successive dialogs take their
    // answers from the same script object.
    static seam::EnvironmentScript script("ZUMO_COMMONDIALOG_ANSWERS", "ZUMO_COMMONDIALOG_LOG", QStringLiteral(";\n"));
    return script;
}

QString ColourText(COLORREF colour)
{
    // A COLORREF holds red in its lowest byte, so the parts are taken out one by one: 0x0080FF
    // becomes "#FF8000".
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)).name(QColor::HexRgb).toUpper();
}

bool ReadColour(const QString& text, COLORREF* colour)
{
    // The length and '#' tests keep out colour names and short forms such as "#F80", which QColor
    // would accept. On failure the caller's colour is left unchanged.
    if (text.size() != 7 || !text.startsWith(u'#') || !QColor::isValidColorName(text))
        return false;
    const QColor c = QColor::fromString(text);
    *colour = RGB(c.red(), c.green(), c.blue());
    return true;
}

// Reads a face name followed by comma-separated parts: "Arial,-12,700,italic,#FF0000" gives height
// -12, weight 700, italic and red. Only the numbers depend on their order; style words and the
// colour may stand anywhere after the face.
CommonDialogAnswer ParseFont(const QString& text)
{
    const QStringList parts = text.split(u',');
    const QString face = parts.value(0).trimmed();
    // LF_FACESIZE counts the terminating null, so a face name of that length would no longer fit.
    if (face.isEmpty() || face.size() >= LF_FACESIZE)
        return CommonDialogAnswer::Cancel();
    LOGFONTW font;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(font, CString(face));
    COLORREF colour = RGB(0, 0, 0);
    int numbers = 0;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString token = parts[i].trimmed();
        bool isNumber = false;
        const int value = token.toInt(&isNumber);
        // The first number is the height and the second the weight. A third matches no branch,
        // ends up in ReadColour and cancels the answer, as an unknown word does.
        if (isNumber && numbers == 0)
            font.lfHeight = value;
        else if (isNumber && numbers == 1)
            font.lfWeight = value;
        else if (token.compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0)
            font.lfItalic = 1;
        else if (token.compare(QLatin1String("underline"), Qt::CaseInsensitive) == 0)
            font.lfUnderline = 1;
        else if (token.compare(QLatin1String("strikeout"), Qt::CaseInsensitive) == 0)
            font.lfStrikeOut = 1;
        else if (!ReadColour(token, &colour))
            return CommonDialogAnswer::Cancel();
        numbers += isNumber ? 1 : 0;
    }
    // The height is required, so "Arial,italic" is a cancel, while a missing weight or colour
    // keeps the normal weight or black.
    if (numbers == 0 || numbers > 2)
        return CommonDialogAnswer::Cancel();
    return CommonDialogAnswer::Font(font, colour);
}

} // namespace

CommonDialogAnswer CommonDialogAnswer::Paths(std::vector<CString> paths)
{
    CommonDialogAnswer answer;
    // An empty list counts as a cancel. The test has to come before the vector is moved from.
    answer.ok = !paths.empty();
    for (CString& path : paths)
        path = path::ToSlashes(path);
    answer.paths = std::move(paths);
    return answer;
}

CommonDialogAnswer CommonDialogAnswer::Colour(COLORREF colour)
{
    CommonDialogAnswer answer;
    answer.ok = true;
    answer.colour = colour;
    return answer;
}

// The font needs a face name: without one, FormatCommonDialogAnswer and AnswerFitsRequest take the
// answer for a colour.
CommonDialogAnswer CommonDialogAnswer::Font(const LOGFONTW& font, COLORREF colour)
{
    CommonDialogAnswer answer;
    answer.ok = true;
    answer.font = font;
    answer.colour = colour;
    return answer;
}

CommonDialogAnswer CommonDialogAnswer::Ok()
{
    CommonDialogAnswer answer;
    answer.ok = true;
    answer.confirmed = true;
    return answer;
}

CString CommonDialogKindName(CommonDialogKind kind)
{
    switch (kind) {
    case CommonDialogKind::FileOpen:
        return "FILEOPEN";
    case CommonDialogKind::FileSave:
        return "FILESAVE";
    case CommonDialogKind::Folder:
        return "FOLDER";
    case CommonDialogKind::Colour:
        return "COLOUR";
    case CommonDialogKind::Font:
        return "FONT";
    case CommonDialogKind::Print:
        return "PRINT";
    case CommonDialogKind::PageSetup:
        return "PAGESETUP";
    }
    return CString();
}

CString FormatCommonDialogAnswer(const CommonDialogAnswer& answer)
{
    if (!answer.ok)
        return "CANCEL";
    if (answer.confirmed)
        return "OK";
    if (!answer.paths.empty()) {
        QStringList paths;
        for (const CString& path : answer.paths)
            paths << path.toQString();
        return CString(paths.join(u'|'));
    }
    // Neither confirmed, nor paths, nor a face name: what remains is a colour.
    if (GetFaceName(answer.font).IsEmpty())
        return CString(ColourText(answer.colour));
    // Height comes before weight because ParseFont tells the two numbers apart by position.
    QStringList parts{QStringLiteral("FONT:") + GetFaceName(answer.font).toQString(),
                      QString::number(answer.font.lfHeight), QString::number(answer.font.lfWeight)};
    if (answer.font.lfItalic)
        parts << QStringLiteral("italic");
    if (answer.font.lfUnderline)
        parts << QStringLiteral("underline");
    if (answer.font.lfStrikeOut)
        parts << QStringLiteral("strikeout");
    parts << ColourText(answer.colour);
    return CString(parts.join(u','));
}

// Tries the fixed words first, then font and colour, and takes whatever is left as paths separated
// by '|'. So "#FF8000" is a colour, but "#FF80" is a path. Blank text cancels, and so does a lone
// "|", which yields no paths.
CommonDialogAnswer ParseCommonDialogAnswer(const CString& text)
{
    const QString answer = text.toQString().trimmed();
    if (answer.isEmpty() || answer.compare(QLatin1String("CANCEL"), Qt::CaseInsensitive) == 0)
        return CommonDialogAnswer::Cancel();
    if (answer.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
        return CommonDialogAnswer::Ok();
    if (answer.startsWith(QLatin1String("FONT:"), Qt::CaseInsensitive))
        return ParseFont(answer.mid(5));
    COLORREF colour = 0;
    if (ReadColour(answer, &colour))
        return CommonDialogAnswer::Colour(colour);
    std::vector<CString> paths;
    for (const QString& path : answer.split(u'|', Qt::SkipEmptyParts))
        paths.emplace_back(path.trimmed());
    return CommonDialogAnswer::Paths(std::move(paths));
}

bool AnswerFitsRequest(const CommonDialogAnswer& answer, const CommonDialogRequest& request)
{
    // A cancel suits every kind of dialog.
    if (!answer.ok)
        return true;
    if (answer.confirmed)
        return request.kind == CommonDialogKind::Print || request.kind == CommonDialogKind::PageSetup;
    switch (request.kind) {
    case CommonDialogKind::FileOpen:
        return answer.paths.size() == 1 || (answer.paths.size() > 1 && request.multipleFiles);
    case CommonDialogKind::FileSave:
    case CommonDialogKind::Folder:
        return answer.paths.size() == 1;
    case CommonDialogKind::Colour:
        // A colour answer has no mark of its own, so it is recognised by the absence of paths and
        // of a face name.
        return answer.paths.empty() && GetFaceName(answer.font).IsEmpty();
    case CommonDialogKind::Font:
        return answer.paths.empty() && !GetFaceName(answer.font).IsEmpty();
    case CommonDialogKind::Print:
        // A plain OK was accepted above; the other answer a print request takes is exactly one
        // path.
        return answer.paths.size() == 1;
    case CommonDialogKind::PageSetup:
        return false;
    }
    return false;
}

CommonDialogAnswer RunCommonDialog(const CommonDialogRequest& request)
{
    // An interceptor comes before the script, so no script entry is used up while one is in place.
    // Its answer is returned without the fit check or the log entry below.
    if (CommonDialogInterceptor* interceptor = CommonDialogInterceptor::Innermost())
        return interceptor->Take(request);
    seam::EnvironmentScript& env = Environment();
    if (env.Active()) {
        CommonDialogAnswer answer = ParseCommonDialogAnswer(CString(env.Take()));
        // The replacement happens before logging, so the log shows the answer the caller received,
        // not the script's unsuitable one.
        if (!AnswerFitsRequest(answer, request))
            answer = CommonDialogAnswer::Cancel();
        env.Log({CommonDialogKindName(request.kind).toQString(), seam::EscapeLogField(request.caption.toQString()),
                 request.filter.toQString(), request.initialFolder.toQString(), request.initialFile.toQString(),
                 QString::number(request.flags, 16), FormatCommonDialogAnswer(answer).toQString()});
        return answer;
    }
    // Without a display no window can be shown, so the request is reported on stderr and the
    // caller continues as if the user had cancelled.
    if (HasDisplay())
        return CommonDialogWindow(request).Exec();
    const QByteArray line = (QStringLiteral("Common dialog cancelled, no display: ") +
                             CommonDialogKindName(request.kind).toQString() + u' ' + request.caption.toQString())
                                .toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return CommonDialogAnswer::Cancel();
}

} // namespace zumo
