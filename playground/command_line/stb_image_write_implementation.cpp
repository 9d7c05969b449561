// The one place stb_image_write's body is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
