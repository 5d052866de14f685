#pragma once

#include <QFrame>
#include <QString>

class QToolButton;

namespace dbforms {

// The small borderless panel of the form viewer with the two picture buttons
// of an image field: cmdAddImage puts a chosen picture into the field,
// cmdDelImage empties it. Tag holds the number of the image field element
// they act on. The viewer never shows the panel itself; a program that lets
// the user edit pictures places and shows it.
class ImageButtonPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ImageButtonPanel(QWidget* parent = nullptr);

    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    QToolButton* cmdAddImage;
    QToolButton* cmdDelImage;

private:
    QString m_tag;
};

} // namespace dbforms
