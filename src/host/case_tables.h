// The built-in case mappings: one UTF-16 unit to one unit, as Unicode had them before version 3.0.
// The only one that leads from outside ASCII into it is the upper case of U+017F.
#pragma once

char16_t host_builtin_upper(char16_t unit);
char16_t host_builtin_lower(char16_t unit);
