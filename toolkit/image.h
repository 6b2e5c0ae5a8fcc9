// A picture on a window or panel, sized to its picture.
#pragma once

#include "resources/pictures/picture_names.h"
#include "toolkit/control.h"

namespace toolkit {

class Image : public Control
{
public:
    Image(Control &parent, const char *name);

    void SetPicture(pictures::Picture picture);
};

} // namespace toolkit
