#pragma once
#include <cairo.h>

#include "engine/core/Math.h"

namespace test_support {

// Cairo's own picture of what a painter test draws, to compare the painter's pixels with: an ARGB32
// picture painted with the background and, when given, clipped to `clip`; the test draws into `cr`.
struct CairoReference {
    cairo_surface_t* surface;
    cairo_t* cr;
    CairoReference(int w, int h, engine::Color back, const engine::Rect* clip)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {
        cairo_set_source_rgba(cr, back.r, back.g, back.b, back.a);
        cairo_paint(cr);
        if (clip) {
            cairo_rectangle(cr, clip->x, clip->y, clip->w, clip->h);
            cairo_clip(cr);
        }
    }
    ~CairoReference() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoReference(const CairoReference&) = delete;
    CairoReference& operator=(const CairoReference&) = delete;
    // The picture's pixels, drawing finished.
    const unsigned char* pixels() {
        cairo_surface_flush(surface);
        return cairo_image_surface_get_data(surface);
    }
    int stride() const { return cairo_image_surface_get_stride(surface); }
};

}  // namespace test_support
