/*
 * Keeps the built-in addresses in one static object, made on the first call and shared by
 * reference.
 */
#include "ProductSettings.h"

const ProductSettings& DefaultProductSettings()
{
    static const ProductSettings settings{CString("https://www.zu-mo.example"), CString("https://www.zu-mo.example/de"),
                                          CString("https://update.zu-mo.example"), CString("support@zu-mo.example")};
    return settings;
}
