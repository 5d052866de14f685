#pragma once

#include "editor/shell/frmDocInfo.h"

namespace model {
class classPlyDocument;
} // namespace model

namespace show {

// "Informazioni" of a slide: every file the slide's objects and its
// drag-and-drop settings use, with its size and the object that uses it,
// and the total of the slide with its files. A file named twice is listed
// twice and counted once (names compared in lower case); each file adds its
// whole thousands of bytes; blank names add nothing.
class frmDocInfo : public editor::frmDocInfo
{
    Q_OBJECT

public:
    explicit frmDocInfo(QWidget* parent = nullptr);

    // Fills the window from the slide.
    void LoadSlide(const model::classPlyDocument& slide);
};

} // namespace show
