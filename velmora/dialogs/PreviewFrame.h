// Previews (a picture, a colour) that fill a frame of a dialog description: the description holds a
// static frame with the preview's control id, and the preview window is created inside it, so it
// moves and hides with the frame.
#pragma once

class CWnd;

// Creates the preview as a visible child filling the frame's client area; false without a frame.
bool CreateInsideFrame(CWnd& preview, CWnd* frame);
