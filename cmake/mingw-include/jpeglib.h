// The framework includes <jpeglib.h> inside a namespace of its own and then
// names that namespace's `boolean`. With MinGW, <rpcndr.h> has already declared
// a global one, so libjpeg's Windows configuration skips its own typedef;
// declaring it here puts it into the framework's namespace.
#pragma GCC system_header
typedef unsigned char boolean;
#include_next <jpeglib.h>
