// The seam of drags: a drag that one of our windows starts (COleDataSource::DoDragDrop) ends as a
// test scripts it, never waiting for a person.
//
// A live DragDropInterceptor records every drag (its data as a target sees it, the allowed effects)
// and ends it from its script: dropped on a window at a point, or cancelled; a drag that finds the
// script empty is cancelled. A drop is played through the window's own drop handling (DeliverDrop),
// so the drag's result is the effect the target gave. Interceptors nest: the newest one takes the
// drags.
// A program run by an end-to-end test takes its drags' ends from the environment instead:
// ZUMO_DRAG_ANSWERS holds answers separated by ";" or line breaks, taken in order, then CANCEL:
//     CANCEL    the drag is cancelled
//     x,y       the drag is dropped at that screen point, on the window there that takes drops
// An answer that names no such point is a CANCEL. ZUMO_DRAG_LOG names a file that receives one UTF-8
// line per drag: the offered formats (numbers joined by ","), the text, the files (joined by "|"), the
// allowed effects, the answer and the effect of the drop, separated by tabs.
#pragma once

#include "COleDataObject.h"
#include "DragDropTypes.h"
#include "WinMessages.h"

#include "platform/core/CPoint.h"
#include "platform/core/SeamScript.h"

class COleDataSource;
class CWnd;
class QMimeData;

namespace zumo {

struct DragAnswer {
    CWnd* target = nullptr; // null: the drag is cancelled
    CPoint point;           // in the target's client coordinates
    DWORD keyState = MK_LBUTTON;
};

struct DragCall {
    COleDataObject data;
    DWORD allowedEffects = DROPEFFECT_NONE;
    DragAnswer answer;
};

class DragDropInterceptor : public seam::ScriptedInterceptor<DragDropInterceptor, DragAnswer, DragCall> {
public:
    DragDropInterceptor() = default;

    void AnswerDropOn(CWnd* target, CPoint point, DWORD keyState = MK_LBUTTON)
    {
        Answer(DragAnswer{target, point, keyState});
    }
    void AnswerCancel() { Answer(DragAnswer{}); }

private:
    friend class ::COleDataSource;
    DragAnswer Take(const DragCall& call) { return Record(call); }
};

// Ends a drag at the window as the window system does when the mouse is released there: the drag
// enters and moves at the point (client coordinates) with the key state, then drops where the
// window's last answer accepted it, else leaves. Gives the effect of the drop, DROPEFFECT_NONE when
// the window refused it or accepts no drops. Also the way tests drop data from other programs (files
// from the file manager, texts).
DROPEFFECT DeliverDrop(CWnd* target, const QMimeData* data, CPoint point, DROPEFFECT allowedEffects,
                       DWORD keyState = MK_LBUTTON);

// The window that takes drops at the screen point (the active window first, then the other top-level
// windows; in each the innermost window there that has a drop target or accepts files) and the point in
// its client coordinates; null when there is none.
CWnd* DropWindowAt(CPoint screenPoint, CPoint* clientPoint);

} // namespace zumo
