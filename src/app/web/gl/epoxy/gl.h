#pragma once
// The web build's OpenGL: WebGL 2, which is OpenGL ES 3.0, under the header name the desktop
// code includes. Only ES 3.0 calls are made from that code.

#include <GLES3/gl3.h>
