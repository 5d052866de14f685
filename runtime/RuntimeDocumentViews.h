#pragma once

#include "common/DocumentViews.h"

namespace runtime {

// What the file dialog's previews and the printer see of slides, form
// documents, documents and the node on the stage, drawn by the runtime's
// viewers off screen. The runtime installs it while the program starts.
class RuntimeDocumentViews : public common::DocumentViews
{
public:
    Picture DrawSlide(const QString& path, const QString& baseFolder, int language, int widthTwips) override;
    Picture DrawForm(const QString& path, const QString& baseFolder, int language) override;
    Background DocumentBackground(const QString& path) override;
    std::vector<NodeWindow> CurrentNodeWindows() override;
    QImage StagePicture() override;
    QString DocumentFolder() override;
};

} // namespace runtime
