// CWaitCursor: the wait cursor over all windows of the program for the object's life.
//
// Wait cursors nest: the cursor shows from the first start to the last end, and a cursor that the
// program set before comes back afterwards. BeginWaitCursor and EndWaitCursor are the same start and
// end without an object; an end without a start does nothing. Restore shows the wait cursor again
// while any is started (after a box or dialog that set its own). User-interface thread only.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();

    static void BeginWaitCursor();
    static void EndWaitCursor();
    // True while a wait cursor is started.
    static bool IsWaiting();
};
