/*
 * Defines the gallery's picture functions so that each returns just its level's frame, passing the
 * seed on and ignoring any picture number. The painting sources define functions with the same
 * names, so a program can link only one definition of each.
 */
#include "frames.h"
#include "gallery.h"
namespace artgen {
// The painter handed to Framed does nothing, so the inside stays as Framed prepared it.
static Image Stub(FrameStyle s, uint64_t seed) { return Framed(kGalleryWidth, kGalleryHeight, s, seed, [](Image&) {}); }
Image PaintFogPicture(int, uint64_t seed) { return Stub(FrameStyle::Weathered, seed); }
Image PaintInkPicture(int, uint64_t seed) { return Stub(FrameStyle::Ink, seed); }
Image PaintDesertPicture(int, uint64_t seed) { return Stub(FrameStyle::Terracotta, seed); }
Image PaintCharcoalPicture(int, uint64_t seed) { return Stub(FrameStyle::Charcoal, seed); }
Image PaintCardboardPicture(int, uint64_t seed) { return Stub(FrameStyle::Cardboard, seed); }
Image PaintJunglePicture(int, uint64_t seed) { return Stub(FrameStyle::Bamboo, seed); }
Image PaintLockedPicture(uint64_t seed) { return Stub(FrameStyle::Locked, seed); }
}
