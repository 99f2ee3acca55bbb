// Registers a dialog's two descriptions, made by one function from an English and a German set of texts.
#pragma once

#include "platform/ui/DialogTemplate.h"

// Registers Describe(LANG_ENGLISH, english) and Describe(LANG_GERMAN, german) on the first call for that
// function; later calls do nothing.
template <auto Describe, class Texts> void RegisterInBothLanguages(const Texts& english, const Texts& german)
{
    static const bool registered = [&] {
        zumo::DialogTemplate::Register(Describe(LANG_ENGLISH, english));
        zumo::DialogTemplate::Register(Describe(LANG_GERMAN, german));
        return true;
    }();
    (void)registered;
}
