/*
 * Registers each message name once and keeps its number; programs registering the same text get
 * the same number.
 */
#include "companions/shared/UpdateMessages.h"

#include "platform/core/RegisteredMessage.h"

UINT UpdateReadyMessage()
{
    static const UINT message = RegisterWindowMessageW(CString(u"ZUMO_UPDATE_READY"));
    return message;
}

UINT NobrakCloseMessage()
{
    static const UINT message = RegisterWindowMessageW(CString(u"NOBRAK_CLOSE"));
    return message;
}
