/*
 * Lets the framework create the frame from its run-time class.
 */
#include "velmora/app/CChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWndEx)
