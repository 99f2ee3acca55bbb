/*
 * Registers three window messages by name, so a program registering the same string gets the same
 * number.
 */
#include "velmora/app/RegisteredMessages.h"

#include "platform/core/RegisteredMessage.h"

const UINT WM_SWINFO_XML_READY = RegisterWindowMessageW(CString("ZUMO-SWINFO_XML_READY"));
const UINT WM_JOSTAL_READY = RegisterWindowMessageW(CString("JOSTAL_READY"));
const UINT WM_TAMBLO_READY = RegisterWindowMessageW(CString("TAMBLO_READY"));
