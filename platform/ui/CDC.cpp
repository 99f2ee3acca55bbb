/*
 * Carries out the drawing calls of a device context with a QPainter. Selecting objects and setting
 * attributes only changes a State record; the drawing calls then ask Begin for a painter on the
 * current target: the selected bitmap of a memory context, an attached device, or a tiny scratch
 * image. That painter stays open between calls, so code that replaces or releases the target ends
 * it first, and a changed clip region sets clipDirty for the next Begin. SaveDC and RestoreDC copy
 * the whole State. Blits read the source context's image, convert its pixels where needed and draw
 * them with this context's painter.
 */
#include "CDC.h"

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QRgb ToQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

bool IsWhiteBit(QRgb c)
{
    // The threshold lies in the middle of the grey scale: 128 counts as white, 127 as black.
    return qGray(c) >= 128;
}

// The objects every context starts with, and the stock objects.
struct StockObjects {
    // Indexed by the stock constants themselves, hence NULL_BRUSH + 1 places; SelectStockObject
    // uses its argument directly as the index.
    CBrush brushes[NULL_BRUSH + 1];
    CPen whitePen{PS_SOLID, 1, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 0, RGB(0, 0, 0)};
    CFont systemFont;
    CFont guiFont;

    StockObjects()
    {
        for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i)
            brushes[i].CreateStockObject(i);
        LOGFONTW lf{};
        const char16_t face[] = u"Arial";
        // std::end lies behind the literal's terminating zero, so that zero is copied too and
        // closes the name.
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        // In a LOGFONT a positive height asks for the height of the whole character cell, a
        // negative one for that of the characters alone, so 16 and -11 are measured differently.
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        systemFont.CreateFontIndirect(&lf);
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        guiFont.CreateFontIndirect(&lf);
    }
};

StockObjects& Stock()
{
    // Built on first use and shared by all contexts. They keep plain pointers to these objects,
    // which is why the objects need static lifetime.
    static StockObjects stock;
    return stock;
}

// Dash patterns of the styled 1-pixel pens, in pixels.
QList<qreal> DashPattern(int style)
{
    // The lengths alternate between ink and gap, beginning with ink. DrawThinLine counts them in
    // pixels; PainterPen hands them to Qt, which counts in pen widths, the same thing at width 1.
    // An empty list stands for a solid line, also for styles not named here.
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// A 1-pixel line as the graphics interface draws it: from its start pixel towards its end, the end
// pixel left out, whatever the direction; dashes step pixel by pixel, gaps take the background colour
// when one is given.
void DrawThinLine(QPainter* p, QPoint from, QPoint to, const QColor& ink, const QList<qreal>& dashes,
                  const std::optional<QColor>& gap)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    const int steps = std::max(dx, dy);
    // From (2,5) to (6,5) steps is 4 and last is (5,5), so pixels 2 to 5 are filled. The other way
    // round, from (6,5) to (2,5), last is (3,5) and pixels 3 to 6 are filled: the start belongs to
    // the line, the end does not.
    if (steps > 0 && dashes.isEmpty() && (dx == 0 || dy == 0)) {
        // A solid straight run: the same pixels as stepping, filled at once.
        const QPoint last = from + QPoint(dx == 0 ? 0 : sx * (steps - 1), dy == 0 ? 0 : sy * (steps - 1));
        p->fillRect(QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                          QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                    ink);
        return;
    }
    QList<QPoint> inked;
    QList<QPoint> gaps;
    inked.reserve(steps);
    // Bresenham's algorithm: err tells when the shorter axis has to step as well. From (0,0) to
    // (5,2) err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1) and (4,2); the loop runs
    // five times, so (5,2) is left out.
    int err = (dx > dy ? dx : -dy) / 2;
    int x = from.x();
    int y = from.y();
    int dash = 0;
    int dashLeft = dashes.isEmpty() ? 0 : static_cast<int>(dashes[0]);
    for (int i = 0; i < steps; ++i) {
        const bool on = dashes.isEmpty() || dash % 2 == 0;
        (on ? inked : gaps).append(QPoint(x, y));
        // Uses up the current dash and goes on to the next, back to the first after the last. With
        // PS_DOT pixels 0 to 2 are ink, 3 to 5 gap, 6 to 8 ink again. The pattern starts afresh
        // with each line.
        if (!dashes.isEmpty() && --dashLeft <= 0) {
            dash = (dash + 1) % static_cast<int>(dashes.size());
            dashLeft = static_cast<int>(dashes[dash]);
        }
        const int e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(ink, 1));
    p->drawPoints(inked.constData(), static_cast<int>(inked.size()));
    // Without a background colour the gap pixels keep what was there.
    if (gap && !gaps.isEmpty()) {
        p->setPen(QPen(*gap, 1));
        p->drawPoints(gaps.constData(), static_cast<int>(gaps.size()));
    }
    p->restore();
}

QRect NormalRect(int left, int top, int right, int bottom)
{
    // Takes the corners in either order and leaves out the right and bottom edge. QRect counts its
    // second corner as inside, hence the - 1: (10,10,0,0) gives pixels 0 to 9 both ways, and equal
    // edges give an empty rectangle.
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

} // namespace

struct CDC::Impl {
    // What SaveDC copies. The pen, brush and font pointers only serve to hand the former object
    // back; drawing uses the values noted beside them at selection.
    struct State {
        CPen* pen = nullptr;
        CBrush* brush = nullptr;
        CFont* font = nullptr;
        CBitmap* bitmap = nullptr;
        int penStyle = PS_SOLID;
        int penWidth = 1;
        COLORREF penColor = 0;
        bool brushHollow = false;
        COLORREF brushColor = 0xFFFFFF;
        QFont qfont;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        int mapMode = MM_TEXT;
        // Added to logical coordinates to get device coordinates.
        QPoint origin;
        // In logical coordinates, so a later change of the origin moves the point where the next
        // line starts.
        QPoint position;
        // Kept apart from the region, because an empty region with this flag set means that
        // nothing may be drawn, while a cleared flag means no clipping at all.
        bool hasClip = false;
        QRegion clip; // device coordinates
    };

    QPaintDevice* device = nullptr;
    // Null when the attached device has no pixels to read; GetPixel then gives CLR_INVALID and
    // blits from this context fail.
    QImage* readable = nullptr;
    bool memory = false;
    CBitmap defaultBitmap;
    QImage scratch;
    QPainter painter;
    QPaintDevice* painterDevice = nullptr;
    bool clipDirty = true;
    // Only GetClipBox looks at these bounds; Begin clips to the region of the state alone.
    bool hasPaintBounds = false;
    QRect paintBounds;
    State state;
    std::vector<State> saved;

    Impl()
    {
        StockObjects& stock = Stock();
        state.pen = &stock.blackPen;
        state.brush = &stock.brushes[WHITE_BRUSH];
        state.font = &stock.systemFont;
        state.qfont = stock.systemFont.GetQFont();
    }

    QPaintDevice* Target()
    {
        // The selected bitmap goes before an attached device. The result can change between two
        // calls, which is why Begin compares it with painterDevice.
        if (memory && state.bitmap)
            return &state.bitmap->m_image;
        if (device)
            return device;
        // A context with no target still needs a surface for the painter and for SurfaceRect; it
        // is made only when asked for.
        if (scratch.isNull())
            scratch = QImage(1, 1, QImage::Format_RGB32);
        return &scratch;
    }

    // The image whose pixels can be read, with its monochrome flag.
    const QImage* Readable(bool* mono) const
    {
        // Set before the choice below, so the flag is also valid when the result is null.
        if (mono)
            *mono = memory && state.bitmap && state.bitmap->m_monochrome;
        if (memory && state.bitmap)
            return &state.bitmap->m_image;
        return readable;
    }

    bool TargetIsMono() const { return memory && state.bitmap && state.bitmap->m_monochrome; }

    void EndPainter()
    {
        if (painter.isActive())
            painter.end();
        painterDevice = nullptr;
    }

    QRect SurfaceRect()
    {
        QPaintDevice* target = Target();
        return QRect(0, 0, target->width(), target->height());
    }

    // The painter on the current surface with the origin and clipping of the state, in plain
    // source-over mode without pen or brush.
    QPainter* Begin()
    {
        QPaintDevice* target = Target();
        // QPainter holds on to its device, so a change of target means ending it and beginning
        // again. When begin fails the result is null, which callers must test.
        if (!painter.isActive() || painterDevice != target) {
            EndPainter();
            if (!painter.begin(target))
                return nullptr;
            painterDevice = target;
            // A painter that has just begun knows nothing of the state's region.
            clipDirty = true;
        }
        if (clipDirty) {
            // The region is in device coordinates, but setClipRegion reads it through the current
            // transform. The translation is therefore taken off first and set again below;
            // otherwise the origin would be added twice.
            painter.resetTransform();
            if (state.hasClip)
                painter.setClipRegion(state.clip);
            else
                painter.setClipping(false);
            clipDirty = false;
        }
        // Set on each call, since the painter is shared and the previous drawing call may have
        // left its own pen, brush, opacity or composition mode behind.
        painter.setTransform(QTransform::fromTranslate(state.origin.x(), state.origin.y()));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        return &painter;
    }

    bool PenIsNull() const { return state.penStyle == PS_NULL; }

    // The pen of the state as a painter pen; 1-pixel lines end before their end point.
    QPen PainterPen() const
    {
        QPen pen(ToQColor(state.penColor));
        pen.setJoinStyle(Qt::MiterJoin);
        // Widths 0 and 1 both give a one-pixel pen. Dashes apply only here; a wider pen is drawn
        // solid with round ends and corners, whatever its style.
        if (state.penWidth <= 1) {
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            const QList<qreal> dashes = DashPattern(state.penStyle);
            if (!dashes.isEmpty())
                pen.setDashPattern(dashes);
        } else {
            pen.setWidth(state.penWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        return pen;
    }

    void SetupStyledBackground(QPainter* p) const
    {
        // The gaps of a dashed pen show the background colour only in OPAQUE mode; in TRANSPARENT
        // mode they stay open. Solid and wide pens have no gaps to fill.
        if (state.bkMode == OPAQUE && state.penWidth <= 1 && !DashPattern(state.penStyle).isEmpty()) {
            p->setBackgroundMode(Qt::OpaqueMode);
            p->setBackground(ToQColor(state.bkColor));
        }
    }

    QFontMetrics Metrics() const { return QFontMetrics(state.qfont); }

    void SwitchBitmap(CBitmap* bitmap)
    {
        // Selecting the current bitmap again keeps the open painter and the link as they are.
        if (state.bitmap == bitmap)
            return;
        // The painter may still be open on the old bitmap's image, so it ends before the context
        // lets go of that bitmap.
        EndPainter();
        // The back link is cleared only if it names this context. It is what SelectObject checks
        // to keep a bitmap out of two contexts.
        if (state.bitmap && state.bitmap->m_selectedInto == owner)
            state.bitmap->m_selectedInto = nullptr;
        state.bitmap = bitmap;
        if (bitmap)
            bitmap->m_selectedInto = owner;
        clipDirty = true;
    }

    // Set by the CDC constructor; SwitchBitmap writes it into the bitmaps as their back link.
    CDC* owner = nullptr;
};

CDC::CDC() : d(std::make_unique<Impl>())
{
    d->owner = this;
}

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* /*dc*/)
{
    // A context gets its surface once; DeleteDC has to come before another call can succeed.
    if (d->memory || d->device)
        return FALSE;
    d->memory = true;
    // A memory context starts with a monochrome bitmap of one pixel, so a bitmap of the wanted
    // size has to be selected before drawing shows any real result.
    d->defaultBitmap.CreateBitmap(1, 1, 1, 1, nullptr);
    d->SwitchBitmap(&d->defaultBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // Comes before the test, as a context without bitmap or device may have a painter open on the
    // scratch image. The destructor relies on this too, and a second call merely gives FALSE.
    d->EndPainter();
    if (!d->memory && !d->device)
        return FALSE;
    if (d->memory) {
        // Takes the back link off the selected bitmap, which frees it for other contexts. The
        // saved states drop their pointers as well, so a later RestoreDC selects no bitmap from
        // before.
        d->SwitchBitmap(nullptr);
        for (Impl::State& s : d->saved)
            s.bitmap = nullptr;
    }
    d->memory = false;
    d->device = nullptr;
    d->readable = nullptr;
    return TRUE;
}

void CDC::AttachDevice(QPaintDevice* device, QImage* readable)
{
    // The old device must lose its painter before it is replaced. The context only borrows both
    // pointers, so they have to stay valid until DetachDevice or DeleteDC.
    d->EndPainter();
    d->device = device;
    d->readable = readable;
    d->clipDirty = true;
}

void CDC::DetachDevice()
{
    // Has to happen while the device still exists, because the painter stays open on it after the
    // last drawing call.
    d->EndPainter();
    d->device = nullptr;
    d->readable = nullptr;
}

void CDC::SetPaintBounds(const RECT& bounds)
{
    d->hasPaintBounds = true;
    // The bounds leave out right and bottom, QRect includes them, hence the - 1.
    d->paintBounds = QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right - 1, bounds.bottom - 1));
}

void CDC::BitmapDeleted(CBitmap* bitmap)
{
    // Saved states may name the bitmap as well; they get the default bitmap, so that RestoreDC
    // cannot bring back a dead pointer.
    for (Impl::State& s : d->saved)
        if (s.bitmap == bitmap)
            s.bitmap = &d->defaultBitmap;
    // The bitmap must still be alive here, since SwitchBitmap ends the painter on its image and
    // clears its back link.
    if (d->state.bitmap == bitmap)
        d->SwitchBitmap(&d->defaultBitmap);
}

// Selection

CPen* CDC::SelectObject(CPen* pen)
{
    // An object that was never created is refused and the selection stays as it was.
    if (!pen || !pen->GetSafeHandle())
        return nullptr;
    CPen* old = d->state.pen;
    d->state.pen = pen;
    // The values are copied, so a pen changed after its selection draws in the old way until it is
    // selected again.
    d->state.penStyle = pen->GetStyle();
    d->state.penWidth = pen->GetWidth();
    d->state.penColor = pen->GetColor();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->GetSafeHandle())
        return nullptr;
    CBrush* old = d->state.brush;
    d->state.brush = brush;
    d->state.brushHollow = brush->IsHollow();
    d->state.brushColor = brush->GetColor();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* old = d->state.font;
    d->state.font = font;
    d->state.qfont = font->GetQFont();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only memory contexts take bitmaps; one that draws on an attached device gives null.
    if (!d->memory || !bitmap || !bitmap->GetSafeHandle())
        return nullptr;
    if (bitmap->m_selectedInto && bitmap->m_selectedInto != this)
        return nullptr; // a bitmap is selected into one context at a time
    CBitmap* old = d->state.bitmap;
    d->SwitchBitmap(bitmap);
    return old;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    StockObjects& stock = Stock();
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
        // The SelectObject overload is picked by type, so the result is the former object of the
        // same kind: the old brush for a brush, the old pen for a pen.
        return SelectObject(&stock.brushes[index]);
    case WHITE_PEN:
        return SelectObject(&stock.whitePen);
    case BLACK_PEN:
        return SelectObject(&stock.blackPen);
    case NULL_PEN:
        return SelectObject(&stock.nullPen);
    case SYSTEM_FONT:
        return SelectObject(&stock.systemFont);
    case DEFAULT_GUI_FONT:
        return SelectObject(&stock.guiFont);
    default:
        return nullptr;
    }
}

CPen* CDC::GetCurrentPen() const
{
    return d->state.pen;
}
CBrush* CDC::GetCurrentBrush() const
{
    return d->state.brush;
}
CFont* CDC::GetCurrentFont() const
{
    return d->state.font;
}
CBitmap* CDC::GetCurrentBitmap() const
{
    // A context on an attached device has no bitmap to show.
    return d->memory ? d->state.bitmap : nullptr;
}

// Attributes

COLORREF CDC::SetTextColor(COLORREF color)
{
    // Keeps the three colour bytes and drops the top one; the result is the colour that was set
    // before.
    return std::exchange(d->state.textColor, color & 0xFFFFFF);
}
COLORREF CDC::GetTextColor() const
{
    return d->state.textColor;
}
COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(d->state.bkColor, color & 0xFFFFFF);
}
COLORREF CDC::GetBkColor() const
{
    return d->state.bkColor;
}

int CDC::SetBkMode(int mode)
{
    // 0 reports the refusal, and the mode stays as it was.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(d->state.bkMode, mode);
}
int CDC::GetBkMode() const
{
    return d->state.bkMode;
}

int CDC::SetMapMode(int mode)
{
    // MM_TEXT, one unit per pixel, is the only mode accepted, so the rest of the code maps
    // coordinates by adding the origin and never scales.
    if (mode != MM_TEXT)
        return 0;
    return std::exchange(d->state.mapMode, mode);
}
int CDC::GetMapMode() const
{
    return d->state.mapMode;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The clip region is in device coordinates and does not move with the origin. The painter
    // needs no flag here, as Begin sets the translation on each call.
    const QPoint old = std::exchange(d->state.origin, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetViewportOrg() const
{
    return CPoint(d->state.origin.x(), d->state.origin.y());
}

namespace {

void ShiftPoints(POINT* points, int count, const QPoint& by)
{
    // A null pointer ends the loop at once, which covers a null rectangle in LPtoDP.
    for (int i = 0; points && i < count; ++i) {
        points[i].x += by.x();
        points[i].y += by.y();
    }
}

} // namespace

void CDC::LPtoDP(RECT* rect) const
{
    // Reads the rectangle as two points, left/top and right/bottom. This depends on the four
    // members of RECT lying in that order without gaps.
    ShiftPoints(reinterpret_cast<POINT*>(rect), 2, d->state.origin);
}

int CDC::SaveDC()
{
    d->saved.push_back(d->state);
    // The new depth is the number to pass to RestoreDC; the first save gives 1.
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    const int count = static_cast<int>(d->saved.size());
    // Negative numbers count back from the latest save: with three saved states -1 means 3 and -2
    // means 2. Zero gives the level count + 1 for no value but itself: it stays 0 and is refused.
    const int level = savedDC < 0 ? count + savedDC + 1 : savedDC;
    if (level < 1 || level > count)
        return FALSE;
    Impl::State restored = d->saved[level - 1];
    // Restoring level 2 of 3 drops the levels 2 and 3, so each saved state can be used once.
    d->saved.resize(level - 1);
    CBitmap* bitmap = restored.bitmap;
    // The state goes in with the current bitmap still in place, and SwitchBitmap then makes the
    // change. Copying the saved pointer directly would hide the difference from it, leaving the
    // painter on the old image and the back links unchanged.
    restored.bitmap = d->state.bitmap;
    d->state = restored;
    if (d->memory)
        d->SwitchBitmap(bitmap);
    d->clipDirty = true;
    return TRUE;
}

// Clipping

namespace {

int RegionKind(const QRegion& region)
{
    // The number of rectangles decides: none, one, or a shape made of several.
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    // The rectangle is shifted by the origin of this moment and then stays fixed on the surface.
    // With origin (5,5), (0,0,10,10) covers the device pixels 5 to 14.
    const QRect rect = NormalRect(left, top, right, bottom).translated(d->state.origin);
    d->state.clip = d->state.hasClip ? d->state.clip.intersected(rect) : QRegion(rect);
    d->state.hasClip = true;
    d->clipDirty = true;
    return RegionKind(d->state.clip);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    const QRect rect = NormalRect(left, top, right, bottom).translated(d->state.origin);
    // Something has to be there to cut from: without a clip region that is the whole surface,
    // whose size then becomes part of the new region.
    const QRegion base = d->state.hasClip ? d->state.clip : QRegion(d->SurfaceRect());
    d->state.clip = base.subtracted(rect);
    d->state.hasClip = true;
    d->clipDirty = true;
    return RegionKind(d->state.clip);
}

int CDC::SelectClipRgn(std::nullptr_t)
{
    d->state.hasClip = false;
    d->state.clip = QRegion();
    d->clipDirty = true;
    return SIMPLEREGION;
}

int CDC::GetClipBox(RECT* rect) const
{
    // Unlike the drawing calls, this also takes the paint bounds into account.
    QRegion region = d->state.hasClip ? d->state.clip : QRegion(d->SurfaceRect());
    if (d->hasPaintBounds)
        region = region.intersected(d->paintBounds);
    // Back to logical coordinates, and + 1 turns QRect's included edge into the excluded one of
    // RECT. An empty region gives a rectangle of zeros.
    const QRect box = region.boundingRect().translated(-d->state.origin);
    if (rect)
        *rect = region.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return RegionKind(region);
}

// Lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    const QPoint old = std::exchange(d->state.position, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetCurrentPosition() const
{
    return CPoint(d->state.position.x(), d->state.position.y());
}

BOOL CDC::LineTo(int x, int y)
{
    // The position moves before anything else, so it is also right after a null pen, a line of no
    // length or a failed painter.
    const QPoint from = std::exchange(d->state.position, QPoint(x, y));
    if (d->PenIsNull() || from == QPoint(x, y))
        return TRUE;
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    if (d->state.penWidth <= 1) {
        // DrawThinLine takes the gap colour as an argument, so the painter's own background mode
        // is not needed on this path.
        const bool opaque = d->state.bkMode == OPAQUE && !DashPattern(d->state.penStyle).isEmpty();
        DrawThinLine(p, from, QPoint(x, y), ToQColor(d->state.penColor), DashPattern(d->state.penStyle),
                     opaque ? std::optional<QColor>(ToQColor(d->state.bkColor)) : std::nullopt);
        return TRUE;
    }
    p->setPen(d->PainterPen());
    p->drawLine(from, QPoint(x, y));
    return TRUE;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (rect)
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // The background colour changes even when the rectangle is empty and nothing is painted; later
    // opaque text uses it.
    SetBkColor(color);
    if (cx <= 0 || cy <= 0)
        return;
    if (QPainter* p = d->Begin())
        p->fillRect(QRect(x, y, cx, cy), ToQColor(color));
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    // A hollow brush paints nothing, so it ends here like a missing one.
    if (!rect || !brush || !brush->GetSafeHandle() || brush->IsHollow())
        return;
    const int cx = rect->right - rect->left;
    const int cy = rect->bottom - rect->top;
    if (cx <= 0 || cy <= 0)
        return;
    if (QPainter* p = d->Begin())
        p->fillRect(QRect(rect->left, rect->top, cx, cy), ToQColor(brush->GetColor()));
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle() || brush->IsHollow())
        return;
    // The frame lies inside the rectangle and is one pixel thick; the brush colour takes the place
    // of a pen.
    const int l = rect->left, t = rect->top, w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (w <= 0 || h <= 0)
        return;
    QPainter* p = d->Begin();
    if (!p)
        return;
    const QColor c = ToQColor(brush->GetColor());
    p->fillRect(QRect(l, t, w, 1), c);
    p->fillRect(QRect(l, t + h - 1, w, 1), c);
    p->fillRect(QRect(l, t, 1, h), c);
    p->fillRect(QRect(l + w - 1, t, 1, h), c);
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (!rect)
        return;
    const CRect r(rect);
    if (r.IsRectEmpty())
        return;
    QPainter* p = d->Begin();
    if (!p)
        return;
    // Inverts every second pixel of the frame (a checkerboard in device coordinates).
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Cancels the painter's translation for the pattern, so the dots stay fixed to the surface and
    // not to the rectangle.
    p->setBrushOrigin(-d->state.origin);
    const QBrush dots(Qt::white, Qt::Dense4Pattern);
    p->fillRect(QRect(r.left, r.top, r.Width(), 1), dots);
    if (r.Height() > 1)
        p->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), dots);
    // The side columns leave out the first and last row. Those corner pixels are already inverted,
    // and a second XOR would turn them back; for the same reason a single row or column is drawn
    // once. Drawing the whole rectangle again removes it.
    if (r.Height() > 2) {
        p->fillRect(QRect(r.left, r.top + 1, 1, r.Height() - 2), dots);
        if (r.Width() > 1)
            p->fillRect(QRect(r.right - 1, r.top + 1, 1, r.Height() - 2), dots);
    }
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    const QRect area = NormalRect(left, top, right, bottom); // left..right-1, top..bottom-1
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    if (area.isEmpty())
        return TRUE;
    if (d->PenIsNull()) {
        // Without a pen the shape is one pixel smaller on the right and at the bottom: (0,0,10,10)
        // fills the pixels 0 to 8.
        if (!d->state.brushHollow && area.width() > 1 && area.height() > 1)
            p->fillRect(area.adjusted(0, 0, -1, -1), ToQColor(d->state.brushColor));
        return TRUE;
    }
    // The inside goes first and leaves out the outermost pixels; the frame drawn next covers
    // those, and a wide pen also covers part of the fill.
    if (!d->state.brushHollow)
        p->fillRect(area.adjusted(1, 1, -1, -1), ToQColor(d->state.brushColor));
    // A solid thin frame is filled as four strips on the pixels 0 and 9 of (0,0,10,10), without
    // going through the painter's line drawing.
    if (d->state.penWidth <= 1 && d->state.penStyle == PS_SOLID) {
        const QColor c = ToQColor(d->state.penColor);
        p->fillRect(QRect(area.left(), area.top(), area.width(), 1), c);
        p->fillRect(QRect(area.left(), area.bottom(), area.width(), 1), c);
        p->fillRect(QRect(area.left(), area.top(), 1, area.height()), c);
        p->fillRect(QRect(area.right(), area.top(), 1, area.height()), c);
        return TRUE;
    }
    d->SetupStyledBackground(p);
    QPen pen = d->PainterPen();
    // Replaces the flat or round ends that PainterPen sets for single lines.
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    // Qt draws the outline of a rectangle one pixel beyond its width and height, so both are
    // reduced by one to keep the frame on the area.
    p->drawRect(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1));
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const QRect area = NormalRect(left, top, right, bottom);
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    if (area.width() < 1 || area.height() < 1)
        return TRUE;
    if (!d->PenIsNull()) {
        QPen pen = d->PainterPen();
        pen.setCapStyle(Qt::SquareCap);
        p->setPen(pen);
    }
    if (!d->state.brushHollow)
        p->setBrush(ToQColor(d->state.brushColor));
    const QRect shape = d->PenIsNull() ? area.adjusted(0, 0, -1, -1) : area;
    // The ellipse sizes are full widths and heights while Qt wants radii: a corner ellipse of 8 by
    // 6 gives radii 4 and 3. Its sign does not matter.
    p->drawRoundedRect(QRect(shape.left(), shape.top(), shape.width() - 1, shape.height() - 1),
                       std::abs(ellipseWidth) / 2.0, std::abs(ellipseHeight) / 2.0);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    bool mono = false;
    const QImage* image = d->Readable(&mono);
    // The image is read directly, without the painter, so the origin has to be added by hand.
    const QPoint pt = QPoint(x, y) + d->state.origin;
    if (!image || !image->rect().contains(pt))
        return CLR_INVALID;
    // A pixel outside the clip region counts as unreadable even if the image holds it.
    if (d->state.hasClip && !d->state.clip.contains(pt))
        return CLR_INVALID;
    const QRgb value = image->pixel(pt);
    // A monochrome bitmap reports pure black or white, whatever value its image holds.
    if (mono)
        return IsWhiteBit(value) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return FromQRgb(value);
}

// Text

namespace {

struct TextLine {
    QString text;
    int mnemonic = -1; // index of the character to underline
};

// Removes the & prefixes: "&x" underlines x, "&&" is one "&".
TextLine StripPrefix(const QString& text)
{
    TextLine line;
    line.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "A&&B &File" becomes "A&B File" with mnemonic 4: the pair leaves one "&", and the later
        // one marks the F. Only the first marked character is kept, and a lone "&" at the end of
        // the text is dropped.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && line.mnemonic < 0)
                line.mnemonic = static_cast<int>(line.text.size());
        } else if (text[i] == u'&') {
            continue;
        }
        line.text += text[i];
    }
    return line;
}

// Breaks one paragraph into lines no wider than the width; a word wider than the width stands alone.
QStringList WrapParagraph(const QString& paragraph, const QFontMetrics& fm, int width)
{
    QStringList lines;
    QString current;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        qsizetype end = i;
        while (end < paragraph.size() && paragraph[end] != u' ')
            ++end;
        const QString word = paragraph.mid(i, end - i);
        qsizetype next = end;
        while (next < paragraph.size() && paragraph[next] == u' ')
            ++next;
        const QString spaces = paragraph.mid(end, next - end);
        // The first word is taken without measuring, which is how a word that is too wide gets a
        // line of its own. From then on the line so far, with its spaces, is measured together
        // with the next word.
        if (current.isEmpty()) {
            current = word;
        } else if (fm.horizontalAdvance(current + word) <= width) {
            current += word;
        } else {
            // The spaces at a break belong to neither line: they are cut off here, and the next
            // line starts with the word.
            while (current.endsWith(u' '))
                current.chop(1);
            lines << current;
            current = word;
        }
        // Added after the word was accepted, so trailing spaces alone never cause a break.
        current += spaces;
        i = next;
    }
    while (current.endsWith(u' '))
        current.chop(1);
    // Runs for an empty paragraph too and gives one empty line, which keeps blank lines in the
    // text at full height.
    lines << current;
    return lines;
}

} // namespace

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    const QFontMetrics fm = d->Metrics();
    const int lineHeight = fm.height();
    const int width = rect->right - rect->left;

    QStringList paragraphs;
    // Line breaks are removed without a substitute: "a\r\nb" is drawn as "ab".
    if (format & DT_SINGLELINE) {
        QString line = text.toQString();
        line.remove(u'\r');
        line.remove(u'\n');
        paragraphs << line;
    } else {
        QString all = text.toQString();
        // Pairs are replaced first; otherwise "\r\n" would become two breaks and leave an empty
        // line between.
        all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        all.replace(u'\r', u'\n');
        paragraphs = all.split(u'\n');
    }
    if (format & DT_EXPANDTABS)
        for (QString& paragraph : paragraphs)
            paragraph.replace(u'\t', QStringLiteral("        "));

    std::vector<TextLine> lines;
    for (const QString& paragraph : paragraphs) {
        const TextLine stripped = (format & DT_NOPREFIX) ? TextLine{paragraph, -1} : StripPrefix(paragraph);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            // Wrapping drops spaces, so each piece is looked up again in the paragraph to find
            // where it starts. In "Open File" with mnemonic 5 the piece "File" starts at 5, and
            // its own mnemonic becomes 0.
            int offset = 0;
            for (const QString& piece : WrapParagraph(stripped.text, fm, width)) {
                TextLine line{piece, -1};
                const int start = static_cast<int>(stripped.text.indexOf(piece, offset));
                if (stripped.mnemonic >= start && stripped.mnemonic < start + piece.size())
                    line.mnemonic = stripped.mnemonic - start;
                offset = start + static_cast<int>(piece.size());
                lines.push_back(line);
            }
        } else {
            lines.push_back(stripped);
        }
    }
    // Splitting an empty text still gives one paragraph; without this it would count as a line and
    // have a height.
    if (text.IsEmpty())
        lines.clear();

    // Each line measured once, for the ellipsis, the widest line and the alignment.
    std::vector<int> lineWidths;
    lineWidths.reserve(lines.size());
    int widest = 0;
    for (TextLine& line : lines) {
        int lineWidth = fm.horizontalAdvance(line.text);
        // The shortened text no longer matches the old character index, so the underline is given
        // up, and the width is measured again for the alignment.
        if ((format & DT_END_ELLIPSIS) && lineWidth > width) {
            line.text = fm.elidedText(line.text, Qt::ElideRight, std::max(0, width));
            line.mnemonic = -1;
            lineWidth = fm.horizontalAdvance(line.text);
        }
        lineWidths.push_back(lineWidth);
        widest = std::max(widest, lineWidth);
    }
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical alignment applies to a single line only; several lines start at the top.
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - textHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - textHeight;
    }
    // The result is the distance from the top of the rectangle to the lower edge of the text. In a
    // rectangle 40 high, a line of height 16 centred with DT_VCENTER starts at 12 and gives 28;
    // text at the top gives just its height.
    const int result =
        (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + textHeight : textHeight;

    // Measures only: the rectangle is fitted to the text from its left top corner, the width being
    // that of the widest line, and no painter is needed.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return result;
    }

    QPainter* p = d->Begin();
    if (!p)
        return 0;
    // The clip to the rectangle is meant for this call alone; save and restore keep it from
    // reaching the next one.
    p->save();
    if (!(format & DT_NOCLIP))
        p->setClipRect(NormalRect(rect->left, rect->top, rect->right, rect->bottom), Qt::IntersectClip);
    p->setFont(d->state.qfont);
    const QColor textColor = ToQColor(d->state.textColor);
    int y = top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const int lineWidth = lineWidths[i];
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lineWidth;
        // Only the box behind each line is filled, not the whole rectangle.
        if (d->state.bkMode == OPAQUE)
            p->fillRect(QRect(x, y, lineWidth, lineHeight), ToQColor(d->state.bkColor));
        p->setPen(textColor);
        // Qt places text by its baseline, so the ascent is added to the top of the line.
        p->drawText(QPoint(x, y + fm.ascent()), line.text);
        if (line.mnemonic >= 0 && line.mnemonic < line.text.size()) {
            const int ux = x + fm.horizontalAdvance(line.text.left(line.mnemonic));
            const int uw = fm.horizontalAdvance(line.text.at(line.mnemonic));
            // The line lies at least one pixel below the baseline, even if the font gives a
            // smaller distance.
            p->fillRect(QRect(ux, y + fm.ascent() + std::max(1, fm.underlinePos()), uw, 1), textColor);
        }
        y += lineHeight;
    }
    p->restore();
    // Makes the next Begin set the region of the state again after the clipping done here.
    d->clipDirty = true;
    return result;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    const QFontMetrics fm = d->Metrics();
    // y is the top of the text, not its baseline, so the background box starts there. Line breaks
    // and "&" get no special treatment, unlike in DrawText.
    if (d->state.bkMode == OPAQUE)
        p->fillRect(QRect(x, y, fm.horizontalAdvance(text.toQString()), fm.height()), ToQColor(d->state.bkColor));
    p->setFont(d->state.qfont);
    p->setPen(ToQColor(d->state.textColor));
    p->drawText(QPoint(x, y + fm.ascent()), text.toQString());
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    // Measures the text as one line with the same metrics that DrawText and TextOut use, so the
    // size fits what they draw.
    const QFontMetrics fm = d->Metrics();
    return CSize(fm.horizontalAdvance(text.toQString()), fm.height());
}

// Blits

namespace {

// Pixels with the alpha byte set; in blocks of eight, which the compiler turns into vector operations.
void CopyOpaque(const QRgb* __restrict from, QRgb* __restrict to, int count)
{
    // __restrict promises that the rows do not overlap. The second loop takes the remainder: for
    // 19 pixels the blocks cover 0 to 15 and it copies 16 to 18.
    int x = 0;
    for (; x + 8 <= count; x += 8)
        for (int i = 0; i < 8; ++i)
            to[x + i] = from[x + i] | 0xFF000000;
    for (; x < count; ++x)
        to[x] = from[x] | 0xFF000000;
}

bool HasColourBytes(const QImage& image)
{
    // In these formats the lower three bytes of a pixel are its colour, so rows can be read as
    // QRgb; others have to be converted first.
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The part of a source image, as 32-bit opaque pixels, mirrored as the signs ask and scaled by picking pixels.
QImage TakeSource(const QImage& source, const QRect& area, bool mirrorX, bool mirrorY, const QSize& size,
                  bool keepAlpha)
{
    QImage part;
    // Only AlphaBlend with per-pixel alpha asks for this; the other branches make each pixel
    // opaque.
    if (keepAlpha) {
        part = source.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (HasColourBytes(source) && source.rect().contains(area)) {
        // The colour bytes as they stand, whatever the alpha byte holds, copied row by row.
        part = QImage(area.size(), QImage::Format_RGB32);
        if (part.isNull())
            return part;
        const int width = area.width();
        const int height = area.height();
        for (int y = 0; y < height; ++y)
            CopyOpaque(reinterpret_cast<const QRgb*>(source.constScanLine(area.top() + y)) + area.left(),
                       reinterpret_cast<QRgb*>(part.scanLine(y)), width);
    } else {
        // Reached for other formats and for areas that stick out of the source. QImage::copy
        // allows both; in a 32-bit image the pixels outside are 0 and become opaque black below.
        part = source.copy(area);
        // The colour bytes as they stand, whatever the alpha byte holds.
        if (part.format() == QImage::Format_ARGB32 || part.format() == QImage::Format_ARGB32_Premultiplied)
            part.reinterpretAsFormat(QImage::Format_RGB32);
        else
            part = part.convertToFormat(QImage::Format_RGB32);
        const int width = part.width();
        const int height = part.height();
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] |= 0xFF000000;
        }
    }
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    // Picking pixels creates no mixed colours, which the comparison with the background colour in
    // StretchBlt depends on.
    if (part.size() != size)
        part = part.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return part;
}

// True when every pixel of the area has its alpha byte set, so that the source can be drawn as it
// stands; checked eight pixels at a time.
bool IsOpaqueArea(const QImage& image, const QRect& area)
{
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
        // ANDs the pixels of a row together, so the top byte stays 0xFF only if it is 0xFF in each
        // of them. Testing once per row keeps the inner loop free of branches and still stops
        // early.
        QRgb all = 0xFF000000;
        int x = 0;
        for (; x + 8 <= width; x += 8)
            for (int i = 0; i < 8; ++i)
                all &= row[x + i];
        for (; x < width; ++x)
            all &= row[x];
        if ((all & 0xFF000000) != 0xFF000000)
            return false;
    }
    return true;
}

QRect SourceArea(int x, int y, int w, int h)
{
    // A negative size runs back from the start: x 10 with width -4 covers the pixels 6 to 9. The
    // mirroring it implies is decided by the caller.
    return QRect(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
}

} // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop)
{
    // The same size on both sides means no scaling, and equal signs mean no mirroring.
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop)
{
    QPainter::CompositionMode mode;
    // An unknown operation is refused before anything is read or drawn.
    switch (rop) {
    case SRCCOPY:
        mode = QPainter::CompositionMode_Source;
        break;
    case SRCAND:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case SRCPAINT:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case SRCINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    default:
        return FALSE;
    }
    // Negative sizes are allowed and mirror the picture; only zero is refused.
    if (!src || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return FALSE;
    bool srcMono = false;
    const QImage* source = src->d->Readable(&srcMono);
    if (!source)
        return FALSE;
    // The source rectangle is in the source context's logical coordinates, so that context's
    // origin applies and not this one's.
    const QRect area = SourceArea(xSrc, ySrc, srcWidth, srcHeight).translated(src->d->state.origin);
    const bool dstMono = d->TargetIsMono();
    // A colour picture at its own size, opaque as it stands, is drawn straight from its bitmap.
    if (!srcMono && !dstMono && src != this && width > 0 && height > 0 && width == srcWidth && height == srcHeight &&
        HasColourBytes(*source) && source->rect().contains(area) && IsOpaqueArea(*source, area)) {
        QPainter* p = d->Begin();
        if (!p)
            return FALSE;
        p->setCompositionMode(mode);
        p->drawImage(QPoint(x, y), *source, area);
        return TRUE;
    }
    // The picture is mirrored when the signs of the two sizes differ; two negative sizes cancel
    // out. A context that copies onto itself also comes this way: the pixels are taken into a
    // separate image first, so overlapping areas do not read what was just drawn.
    QImage part = TakeSource(*source, area, (width < 0) != (srcWidth < 0), (height < 0) != (srcHeight < 0),
                             QSize(std::abs(width), std::abs(height)), false);
    if (srcMono || dstMono) {
        // From monochrome to colour, black takes this context's text colour and white its
        // background colour. From colour to monochrome, pixels equal to the source's background
        // colour become white and the rest black, which is how a mask is made. The alpha byte is
        // set here because the pixels compared with these values are opaque.
        const QRgb text = ToQRgb(d->state.textColor) | 0xFF000000;
        const QRgb back = ToQRgb(d->state.bkColor) | 0xFF000000;
        const QRgb srcBack = ToQRgb(src->d->state.bkColor) | 0xFF000000;
        const int partWidth = part.width();
        const int partHeight = part.height();
        for (int row = 0; row < partHeight; ++row) {
            QRgb* px = reinterpret_cast<QRgb*>(part.scanLine(row));
            for (int col = 0; col < partWidth; ++col) {
                if (srcMono && dstMono)
                    px[col] = IsWhiteBit(px[col]) ? 0xFFFFFFFF : 0xFF000000;
                else if (srcMono)
                    px[col] = IsWhiteBit(px[col]) ? back : text;
                else
                    px[col] = px[col] == srcBack ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    }
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    p->setCompositionMode(mode);
    // A negative size extends to the left or upwards, so the picture starts at the smaller edge.
    p->drawImage(QPoint(std::min(x, x + width), std::min(y, y + height)), part);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                         UINT transparent)
{
    // Unlike StretchBlt this takes no negative sizes, so nothing is mirrored.
    if (!src || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const QImage* source = src->d->Readable(nullptr);
    if (!source)
        return FALSE;
    const QRect area = QRect(xSrc, ySrc, srcWidth, srcHeight).translated(src->d->state.origin);
    // Opaque pixels, so that the alpha channel only needs to be declared.
    QImage part = TakeSource(*source, area, false, false, area.size(), false);
    part.reinterpretAsFormat(QImage::Format_ARGB32);
    // TakeSource makes each pixel opaque, so the key needs the same alpha byte or it would match
    // nothing.
    const QRgb key = ToQRgb(transparent) | 0xFF000000;
    const int partWidth = part.width();
    const int partHeight = part.height();
    for (int row = 0; row < partHeight; ++row) {
        QRgb* px = reinterpret_cast<QRgb*>(part.scanLine(row));
        for (int col = 0; col < partWidth; ++col)
            if (px[col] == key)
                px[col] = 0;
    }
    // Scaled after the key colour was removed; picking pixels keeps each one either opaque or
    // fully transparent.
    if (part.size() != QSize(width, height))
        part = part.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    // Begin has set source-over, so the pixels turned to 0 leave the target as it is.
    p->drawImage(QPoint(x, y), part);
    return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend)
{
    if (!src || blend.BlendOp != AC_SRC_OVER || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const QImage* source = src->d->Readable(nullptr);
    if (!source)
        return FALSE;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const QRect area = QRect(xSrc, ySrc, srcWidth, srcHeight).translated(src->d->state.origin);
    QImage part;
    if (perPixel) {
        // The bytes of a 32-bit bitmap are premultiplied colour and alpha as they stand.
        QImage raw = source->copy(area);
        // Only the label of the format changes. A conversion would multiply the colours by their
        // alpha a second time and darken translucent pixels.
        if (raw.format() == QImage::Format_ARGB32)
            raw.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        part = TakeSource(raw, raw.rect(), false, false, QSize(width, height), true);
    } else {
        // Without AC_SRC_ALPHA the alpha byte of the source is ignored, and only the constant
        // alpha below makes the picture translucent.
        part = TakeSource(*source, area, false, false, QSize(width, height), false);
    }
    QPainter* p = d->Begin();
    if (!p)
        return FALSE;
    // Applies on top of any per-pixel alpha: 255 leaves the picture as it is, 51 gives an opacity
    // of 0.2. The next Begin sets the opacity back to 1.
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    p->drawImage(QPoint(x, y), part);
    return TRUE;
}
