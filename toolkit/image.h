// A picture on a window or panel, sized to its picture.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class Image : public Control
{
public:
    Image(Control &parent, const char *name);

    // One of the pictures of resources/pictures/picture_names.h.
    void SetPicture(const char *picture);
};

} // namespace toolkit
