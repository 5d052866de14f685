#pragma once

#include "controls/MxTextField.h"
#include "model/TextFieldBox.h"

#include <QFontDatabase>
#include <QPointer>

// The edit box of a text field on the control library's text field. The
// model library does not link the control library: include this header only
// where it is linked (the program), and hand the adapter to StartProgram:
//
//   services.textFieldBoxes = model::MxTextFieldBoxes();
namespace model {

class MxTextFieldBox : public TextFieldBox
{
public:
    explicit MxTextFieldBox(mx3d::MxTextField* control) : m_control(control) {}

    QWidget* Control() const override { return m_control; }
    QString Text() const override { return m_control ? m_control->Text() : QString(); }
    void setText(const QString& text) override
    {
        if (m_control)
            m_control->setText(text);
    }
    void setAlignment(int alignment) override
    {
        if (m_control)
            m_control->setAlignment(alignment);
    }
    void setBackColor(qint32 colour) override
    {
        if (m_control)
            m_control->setBackColor(static_cast<quint32>(colour));
    }
    void setForeColor(qint32 colour) override
    {
        if (m_control)
            m_control->setForeColor(static_cast<quint32>(colour));
    }
    void setFontBold(bool value) override
    {
        if (m_control)
            m_control->setFontBold(value);
    }
    void setFontItalic(bool value) override
    {
        if (m_control)
            m_control->setFontItalic(value);
    }
    // A name the system does not know is refused, so that the field falls
    // back on "Arial".
    bool setFontName(const QString& name) override
    {
        if (!m_control)
            return false;
        if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) != 0
            && !QFontDatabase::families().contains(name, Qt::CaseInsensitive))
            return false;
        m_control->setFontName(name);
        return true;
    }
    void setFontSize(qint16 points) override
    {
        if (m_control)
            m_control->setFontSize(points);
    }
    void setScrollBars(bool vertical) override
    {
        if (m_control)
            m_control->setScrollBars(vertical);
    }
    void Move(int left, int top, int width, int height) override
    {
        if (!m_control)
            return;
        m_control->setLeft(left);
        m_control->setTop(top);
        m_control->setWidth(width);
        m_control->setHeight(height);
    }
    void BringToFront() override
    {
        if (m_control)
            m_control->raise();
    }
    void setVisible(bool visible) override
    {
        if (m_control)
            m_control->setVisible(visible);
    }

private:
    QPointer<mx3d::MxTextField> m_control;
};

inline TextFieldBoxAdapter MxTextFieldBoxes()
{
    return [](QWidget* control) -> std::shared_ptr<TextFieldBox> {
        auto* field = qobject_cast<mx3d::MxTextField*>(control);
        if (!field)
            return nullptr;
        return std::make_shared<MxTextFieldBox>(field);
    };
}

} // namespace model
