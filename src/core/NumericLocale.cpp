/*
 * Sets the C library's number format alone, leaving its other locale categories untouched.
 */
#include "core/NumericLocale.h"

#include <clocale>

void useCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
