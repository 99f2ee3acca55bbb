// Registered window messages: one number per message name, the same in every program of the user.
//
// RegisterWindowMessageW compares names without regard to case and gives a number from 0xC000 to
// 0xFFFF computed from the name alone, so every program gets the same number for the same name
// without asking anyone. Should two names of one program meet on one number, the later one takes
// the next free number; the message bus carries names, so delivery stays right even then.
// An empty name gives 0.
#pragma once

#include "CString.h"

UINT RegisterWindowMessageW(const CString& name);
inline UINT RegisterWindowMessage(const CString& name)
{
    return RegisterWindowMessageW(name);
}

namespace zumo::bus {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;

// The name registered for a number in this program; empty when none is.
CString RegisteredMessageName(UINT message);

} // namespace zumo::bus
