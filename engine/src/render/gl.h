// Internal: the GL entry points (libepoxy) for the render sources. Never include from a public header.
#pragma once

#include <epoxy/gl.h>
