/*
 * Loads pictures from files, memory and resources, tests that their data is complete, and draws
 * them stretched, cropped or fitted. The load paths release the old picture, decode with
 * DecodeDetached and hand the result to TakeDecoded, which makes the bitmap and its extent in
 * units of 0.01 mm. A pixel size worked out from that extent then decides whether the picture is
 * valid. Decoding can also be done ahead and its result given to LoadDecoded. The drawing methods
 * check their arguments first, because Render relies on a bitmap being present.
 */
#include "foundation/CPicture.h"

#include "foundation/CByteBuffer2.h"
#include "foundation/StringHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resource.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/Screen.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kDefaultDpi = 96;

const CString kResourcePrefix("RESSOURCE:");
const CString kNoMemory("Can not allocate enough memory\t");
const CString kDecodeFailed("OleLoadPicture failed\t");
const CString kFindResourceFailed("FindResource() Failed\t");
const CString kLoadResourceFailed("LoadResource() Failed\t");
const CString kLockResourceFailed("LockResource() Failed\t");

// a * b / c rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // 64 bits hold the product of any two ints, so only the final result needs a range check.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t result = product / c;
    const std::int64_t remainder = product % c;
    // Division cuts toward zero, so a remainder of at least half of c moves the result one further
    // from zero: 100 * 2540 / 96 is 2645 with remainder 80, and 160 >= 96 makes it 2646.
    if (2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -static_cast<std::int64_t>(c) : c))
        result += ((product < 0) != (c < 0)) ? -1 : 1;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

// Little-endian, without a bounds check: the caller must know that the bytes exist.
quint32 U16(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8);
}

quint32 U32(const QByteArray& b, qsizetype at)
{
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// A bitmap file holds its pixels up to the end its header gives: the rows of an uncompressed bitmap,
// else the image size of the header.
bool BmpIsComplete(const QByteArray& b)
{
    // A file header of 14 bytes and an info header of 40; with these present, the fixed offsets
    // read below lie inside the data.
    if (b.size() < 54)
        return false;
    const quint64 offset = U32(b, 10);
    const quint32 headerSize = U32(b, 14);
    quint64 width = 0;
    quint64 height = 0;
    quint64 bitCount = 0;
    quint32 compression = 0;
    // The 12-byte header has 16-bit sizes and no compression field, so compression stays 0 and the
    // row formula applies.
    if (headerSize == 12) {
        width = U16(b, 18);
        height = U16(b, 20);
        bitCount = U16(b, 24);
    } else {
        // Both values are signed, and a negative height marks rows stored from the top down.
        // Widening to 64 bits before abs keeps the smallest 32-bit value from overflowing.
        width = quint64(std::abs(qint64(qint32(U32(b, 18)))));
        height = quint64(std::abs(qint64(qint32(U32(b, 22)))));
        bitCount = U16(b, 28);
        compression = U32(b, 30);
    }
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    // Rows are padded to 32 bits: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives 12
    // bytes a row.
    const quint64 pixels = compression == kRgb || compression == kBitFields ? (bitCount * width + 31) / 32 * 4 * height
                                                                            : quint64(U32(b, 34));
    return quint64(b.size()) >= offset + pixels;
}

// A JPEG file reaches its end marker: marker segments, each scan's entropy-coded data, then EOI.
bool JpegIsComplete(const QByteArray& b)
{
    const qsizetype size = b.size();
    qsizetype at = 2; // behind SOI
    while (at + 1 < size) {
        if (quint8(b[at]) != 0xFF)
            return false;
        const quint8 marker = quint8(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return true;
        // TEM and the restart markers stand alone; reading a length behind them would take other
        // data for it.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            return false;
        // The length is big-endian and counts its own two bytes but not the marker, so a length of
        // 16 moves on by 18.
        at += 2 + ((qsizetype(quint8(b[at + 2])) << 8) | quint8(b[at + 3]));
        // Behind a scan header comes data without a length, which has to be searched. If the file
        // is cut off there, the search stops at the last byte, the outer loop ends and the result
        // is false; otherwise the outer loop goes on with the marker found, which may start
        // another scan.
        if (marker == 0xDA) {
            // Entropy-coded data up to the next marker that is neither a stuffed zero nor a restart.
            while (at + 1 < size && !(quint8(b[at]) == 0xFF && quint8(b[at + 1]) != 0 &&
                                      !(quint8(b[at + 1]) >= 0xD0 && quint8(b[at + 1]) <= 0xD7)))
                ++at;
        }
    }
    return false;
}

// A GIF file holds every block it starts, up to its trailer or the end of its last image's data.
bool GifIsComplete(const QByteArray& b)
{
    const qsizetype size = b.size();
    // The signature of 6 bytes and the screen descriptor of 7.
    if (size < 13)
        return false;
    qsizetype at = 13;
    // The top bit announces a global colour table with 2^(n + 1) entries of 3 bytes, n being the
    // low three bits: n = 7 gives 768 bytes.
    if (quint8(b[10]) & 0x80)
        at += 3 * (qsizetype(1) << ((quint8(b[10]) & 7) + 1));
    // Each sub-block starts with its length, and a length of 0 ends the chain. On success p stands
    // behind that 0; false means the data ran out first.
    const auto skipSubBlocks = [&b, size](qsizetype& p) {
        while (p < size) {
            const quint8 length = quint8(b[p]);
            p += 1 + length;
            if (length == 0)
                return p <= size;
        }
        return false;
    };
    bool image = false;
    while (at < size) {
        const quint8 block = quint8(b[at]);
        if (block == 0x3B)
            return image;
        if (block == 0x21) {
            // Skips the introducer and the label; the rest of an extension is a chain of
            // sub-blocks, whatever its kind.
            at += 2;
            if (!skipSubBlocks(at))
                return false;
        } else if (block == 0x2C) {
            // The image descriptor takes 10 bytes with its separator, and its last byte holds the
            // flags for a local colour table.
            if (at + 10 > size)
                return false;
            const quint8 flags = quint8(b[at + 9]);
            at += 10;
            if (flags & 0x80)
                at += 3 * (qsizetype(1) << ((flags & 7) + 1));
            ++at; // LZW minimum code size
            if (!skipSubBlocks(at))
                return false;
            image = true;
        } else {
            // A byte that starts no known block ends the walk; the file still counts as complete
            // if a whole image came before it.
            return image;
        }
    }
    return image && at == size;
}

// The readers of these formats fill missing rows with black and still give a picture.
bool HasAllItsData(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "bmp")
        return BmpIsComplete(bytes);
    if (format == "jpeg" || format == "jpg")
        return JpegIsComplete(bytes);
    if (format == "gif")
        return GifIsComplete(bytes);
    // For other formats the reader's own result decides.
    return true;
}

// The way back from the extent that TakeDecoded computes; with the same dpi it returns the
// original pixels.
CSize PixelsFromExtent(const CSize& extent, const CSize& dpi)
{
    return CSize(MulDiv(extent.cx, dpi.cx, kHimetricPerInch), MulDiv(extent.cy, dpi.cy, kHimetricPerInch));
}

} // namespace

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

// Leaves m_strPath, m_dwDataSize and m_strError as they were; Load sets the path only after a
// successful decode.
void CPicture::Release()
{
    m_pPicture.reset();
    m_bAlpha = false;
    m_sizeExtent = CSize();
    m_nWidth = 0;
    m_nHeight = 0;
    m_bValid = false;
}

void CPicture::SetError(const CString& text, bool showBox)
{
    // The text is stored in either case; a box needs both showBox and m_bShowError.
    m_strError = text;
    if (showBox && m_bShowError)
        MessageBoxEx(m_strError, CString("CPicture Error"), MB_OK | MB_ICONSTOP, LANG_ENGLISH);
}

bool CPicture::Load(const CString& path)
{
    // Tested on the path as given, before quotes are removed, so a quoted resource path is treated
    // as a file name.
    if (path.Find(kResourcePrefix) == 0)
        return LoadResourcePath(path);
    Release();
    CString file = path;
    RemoveQuotes(file);
    CByteBuffer2 buffer;
    if (!ReadFileData(file, buffer))
        return false;
    if (!Decode(buffer.GetSize(), buffer.GetData()))
        return false;
    m_strPath = file;
    return CalcSize();
}

bool CPicture::ReadFileData(const CString& path, CByteBuffer2& buffer)
{
    try {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
            CString text;
            error.GetErrorMessage(text, 256);
            SetError(text, true);
            return false;
        }
        const ULONGLONG length = file.GetLength();
        // The file length has 64 bits, but the buffer and Decode take a DWORD; the cast below
        // would cut off a larger value.
        if (length > std::numeric_limits<DWORD>::max()) {
            SetError(kNoMemory, true);
            return false;
        }
        const DWORD size = static_cast<DWORD>(length);
        // The buffer is told whether to show errors itself, so here its text is only copied and no
        // second box appears.
        if (!buffer.Allocate(size, m_bShowError)) {
            m_strError = buffer.GetErrorText();
            return false;
        }
        m_dwDataSize = size;
        UINT read = 0;
        // A read may deliver less than asked for. One of 0 bytes ends the loop early, and the
        // comparison after it then makes the load fail.
        while (read < size) {
            const UINT got = file.Read(buffer.GetData() + read, size - read);
            if (got == 0)
                break;
            read += got;
        }
        return read == size;
    } catch (const CFileException& error) {
        CString text;
        error.GetErrorMessage(text, 256);
        SetError(text, true);
        return false;
    }
}

bool CPicture::LoadFromMemory(DWORD size, const BYTE* data)
{
    Release();
    if (!Decode(size, data))
        return false;
    return CalcSize();
}

bool CPicture::Decode(DWORD size, const BYTE* data)
{
    m_pPicture.reset();
    return TakeDecoded(DecodeDetached(size, data));
}

// Works without touching a member and reports failure only through its result, so the picture
// shown so far stays in place until LoadDecoded takes the result over.
CDecodedPicture CPicture::DecodeDetached(DWORD size, const BYTE* data)
{
    CDecodedPicture decoded;
    // The image stays null here, which TakeDecoded refuses. The upper limit keeps the size within
    // an int.
    if (!data || size == 0 || size > static_cast<DWORD>(std::numeric_limits<int>::max()))
        return decoded;
    // fromRawData shares the caller's bytes without copying them, so they must stay valid until
    // this method returns.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    // Keeps the pixels as stored, without applying an orientation noted in the file.
    reader.setAutoTransform(false);
    const QByteArray format = reader.format(); // known only before the read
    try {
        decoded.image = reader.read();
    } catch (const std::bad_alloc&) {
        decoded.outOfMemory = true;
        return decoded;
    }
    // Incomplete data gives a null image too, so a partly black picture is treated like one that
    // cannot be decoded.
    if (decoded.image.isNull() || decoded.image.width() <= 0 || decoded.image.height() <= 0 ||
        !HasAllItsData(bytes, format))
        decoded.image = QImage();
    return decoded;
}

void CPicture::LoadDecoders()
{
    // Asking for the formats loads every reader.
    (void)QImageReader::supportedImageFormats();
}

bool CPicture::LoadDecoded(const CDecodedPicture& decoded)
{
    Release();
    return TakeDecoded(decoded) && CalcSize();
}

bool CPicture::TakeDecoded(const CDecodedPicture& decoded)
{
    if (decoded.outOfMemory) {
        SetError(kNoMemory, true);
        return false;
    }
    const QImage& image = decoded.image;
    if (image.isNull()) {
        // A failed decode only stores its text, while lack of memory may also show a box.
        SetError(kDecodeFailed, false);
        return false;
    }
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateFromImage(image)) {
        SetError(kNoMemory, true);
        return false;
    }
    m_pPicture = std::move(bitmap);
    m_bAlpha = image.hasAlphaChannel();
    // Bitmaps get the extent of their pixels on this screen, so that they keep their pixel size here.
    const CSize dpi = zumo::ScreenPixelsPerInch();
    // 100 pixels at 96 dpi become 2646 units, and CalcSize turns these back into 100.
    m_sizeExtent =
        CSize(MulDiv(image.width(), kHimetricPerInch, dpi.cx), MulDiv(image.height(), kHimetricPerInch, dpi.cy));
    return true;
}

bool CPicture::CalcSize()
{
    const CSize pixels = m_pPicture ? PixelsFromExtent(m_sizeExtent, zumo::ScreenPixelsPerInch()) : CSize();
    // MulDiv's -1 for a result that does not fit becomes 0 here, which makes the picture invalid.
    m_nWidth = pixels.cx > 0 ? pixels.cx : 0;
    m_nHeight = pixels.cy > 0 ? pixels.cy : 0;
    m_bValid = m_nWidth > 0 && m_nHeight > 0;
    return m_bValid;
}

bool CPicture::LoadResourcePath(const CString& path)
{
    Release();
    // "RESSOURCE:" + five digits + one separator + the type from the 17th character on.
    const CString digits = path.Mid(kResourcePrefix.GetLength(), 5);
    const CString type = path.Mid(kResourcePrefix.GetLength() + 6);
    bool wellFormed = path.Find(kResourcePrefix) == 0 && digits.GetLength() == 5 && !type.IsEmpty();
    UINT id = 0;
    for (int i = 0; wellFormed && i < digits.GetLength(); ++i) {
        const WCHAR c = digits.GetAt(i);
        wellFormed = c >= u'0' && c <= u'9';
        // Five digits reach 99999 at most, so id cannot overflow; after a character that is no
        // digit it is not used.
        id = id * 10 + (c - u'0');
    }
    if (!wellFormed) {
        SetError(kFindResourceFailed, true);
        return false;
    }
    return LoadFromResource(id, type, nullptr);
}

bool CPicture::LoadFromResource(UINT resourceId, const CString& resourceType, HMODULE module)
{
    Release();
    HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<int>(resourceId)), ResourceId(resourceType));
    if (!resource) {
        SetError(kFindResourceFailed, true);
        return false;
    }
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) {
        SetError(kLoadResourceFailed, true);
        return false;
    }
    const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
    if (!data) {
        SetError(kLockResourceFailed, true);
        return false;
    }
    if (!Decode(SizeofResource(module, resource), data))
        return false;
    // The nominal size is taken at 96 dpi, while the extent was made with the screen's dpi. On a
    // 144-dpi screen a resource 300 pixels wide has an extent of 5292 and gets m_nWidth 200; the
    // bitmap keeps its 300 pixels.
    const CSize pixels = PixelsFromExtent(m_sizeExtent, CSize(kDefaultDpi, kDefaultDpi));
    m_nWidth = pixels.cx > 0 ? pixels.cx : 0;
    m_nHeight = pixels.cy > 0 ? pixels.cy : 0;
    m_bValid = m_nWidth > 0 && m_nHeight > 0;
    return m_bValid;
}

bool CPicture::Render(CDC* dc, const CRect& target, const CRect& source)
{
    CDC memDC;
    bool done = memDC.CreateCompatibleDC(dc);
    if (done) {
        CBitmap* oldBitmap = memDC.SelectObject(m_pPicture.get());
        // StretchBlt would copy transparent pixels as opaque ones, so a picture with an alpha
        // channel has to be blended.
        if (m_bAlpha) {
            BLENDFUNCTION blend;
            blend.AlphaFormat = AC_SRC_ALPHA;
            done = dc->AlphaBlend(target.left, target.top, target.Width(), target.Height(), &memDC, source.left,
                                  source.top, source.Width(), source.Height(), blend);
        } else {
            done = dc->StretchBlt(target.left, target.top, target.Width(), target.Height(), &memDC, source.left,
                                  source.top, source.Width(), source.Height(), SRCCOPY);
        }
        // The picture's bitmap must leave memDC before that is destroyed, as m_pPicture goes on
        // using it.
        memDC.SelectObject(oldBitmap);
    }
    if (!done)
        SetError(kNoMemory, true);
    return done;
}

bool CPicture::Draw(const CRect& rect, CDC* dc)
{
    if (!dc || !m_pPicture || rect.IsRectEmpty())
        return false;
    m_rcLast = rect;
    // The source is the bitmap's real size, not m_nWidth and m_nHeight, which can differ for
    // resources.
    const CSize size = m_pPicture->GetSize();
    return Render(dc, rect, CRect(0, 0, size.cx, size.cy));
}

bool CPicture::DrawCropped(CDC* dc, const CRect& rect)
{
    if (!dc || !m_pPicture || rect.IsRectEmpty())
        return false;
    m_rcLast = rect;
    // One picture pixel on one screen pixel; the part beyond the picture stays as it is.
    const CSize size = m_pPicture->GetSize();
    // A picture of 300 x 30 in a rectangle of 100 x 50 is copied as 100 x 30 from its top left
    // corner, unscaled.
    const int width = std::min<int>(rect.Width(), size.cx);
    const int height = std::min<int>(rect.Height(), size.cy);
    return Render(dc, CRect(rect.left, rect.top, rect.left + width, rect.top + height), CRect(0, 0, width, height));
}

bool CPicture::DrawFitted(CDC* dc, int left, int top, int right, int bottom)
{
    CRect fitted;
    // Without a valid picture the sizes are 0, the fitted rectangle comes out empty and Draw
    // returns false.
    FitRectKeepAspect(m_nWidth, m_nHeight, fitted, left, top, right, bottom);
    return Draw(fitted, dc);
}

bool CPicture::RenderToBitmap(CDC* dc, CBitmap* bitmap, int width, int height)
{
    if (!dc || !bitmap || !m_pPicture || width <= 0 || height <= 0)
        return false;
    // The caller's old bitmap is gone from here on, even if a later step fails.
    bitmap->DeleteObject();
    if (!bitmap->CreateCompatibleBitmap(dc, width, height))
        return false;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc))
        return false;
    CBitmap* oldBitmap = memDC.SelectObject(bitmap);
    // Draw also notes its rectangle, so m_rcLast afterwards refers to this bitmap and not to a
    // place on the screen.
    const bool done = Draw(CRect(0, 0, width, height), &memDC);
    // Frees the caller's bitmap from memDC, so that it can be selected into another device
    // context.
    memDC.SelectObject(oldBitmap);
    return done;
}

void FitRectKeepAspect(int imageWidth, int imageHeight, CRect& result, int left, int top, int right, int bottom)
{
    const int boxWidth = right - left;
    const int boxHeight = bottom - top;
    if (imageWidth <= 0 || imageHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        // An empty rectangle, which Draw refuses; this also keeps the divisions below from meeting
        // a box side of 0.
        result.SetRect(left + 1, top + 1, left + 1, top + 1);
        return;
    }
    int x = 0;
    int y = 0;
    int width = imageWidth;
    int height = imageHeight;
    // A picture smaller than the box in both directions keeps its size and is centred. Otherwise
    // at least one ratio is 1 or more, so a picture is never enlarged.
    if (imageWidth < boxWidth && imageHeight < boxHeight) {
        x = (boxWidth - imageWidth) / 2;
        y = (boxHeight - imageHeight) / 2;
    } else {
        const double widthRatio = static_cast<double>(imageWidth) / boxWidth;
        const double heightRatio = static_cast<double>(imageHeight) / boxHeight;
        // The larger ratio decides, so that the other side fits as well: 400 x 200 in a box of 100
        // x 100 has the ratios 4 and 2, becomes 100 x 50 and gets y = 25. The cut to int can bring
        // a very flat picture down to height 0.
        if (widthRatio > heightRatio) {
            width = boxWidth;
            height = static_cast<int>(imageHeight / widthRatio);
            y = (boxHeight - height) / 2;
        } else {
            height = boxHeight;
            width = static_cast<int>(imageWidth / heightRatio);
            x = (boxWidth - width) / 2;
        }
    }
    // Goes from box to target coordinates, one pixel further right and down: the example above
    // ends up at left + 1, top + 26.
    x += left + 1;
    y += top + 1;
    result.SetRect(x, y, x + width, y + height);
}
