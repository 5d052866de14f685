/*
 * Builds questionnaire nodes in memory, without a document, for tests to hand to the question
 * object. A node gets one window; keys and text fields carry their question data in a link and are
 * put into that window, after which the test passes the node on. The question reads the time
 * through two functions over members of the fixture, so a test lets seconds or days pass by
 * changing those members between calls.
 */
#pragma once

// A questionnaire session over small nodes: background windows with choice
// keys and text fields, a fake monotonic clock and a fixed date.
#include "DbFormsTestSupport.h"

#include "dbforms/classQuestion.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "platform/fx/FxShape.h"

#include <QDateTime>
#include <memory>
#include <vector>

namespace questiontest {

inline std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

class QuestionFixture : public ::testing::Test, public dbformstest::ProgramWithForms
{
protected:
    QuestionFixture() : ProgramWithForms(Kind::Player) {}

    // A node whose first window is its background (or, with background
    // false, a text window).
    std::shared_ptr<model::classMxNode> Node(bool background = true)
    {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        auto window = model::classMxWindow::NewOfKind(background ? 0 : 7);
        window->Initialize();
        EXPECT_TRUE(node->AddWindow(window, true));
        return node;
    }
    static model::classMxWindow& Win(const std::shared_ptr<model::classMxNode>& node) { return *node->Win().front(); }

    // A choice key of the code with that Data, pressed or not.
    std::shared_ptr<model::classMxButton> Key(qint32 code, const QString& data, bool pressed)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->setCheckButton(true);
        button->setLnk(std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{Link(code, data)}));
        // setViewer gets a bare pointer, so the fixture owns the shape. It sits behind its own
        // unique_ptr, which keeps its address fixed when the vector grows.
        shapes.push_back(std::make_unique<platform::fx::FxShape>());
        button->setViewer(shapes.back().get());
        if (pressed)
            button->DisplayButtonPressed();
        EXPECT_EQ(button->ButtonIsPressed(), pressed);
        return button;
    }
    static std::shared_ptr<model::classMxTextField> Field(qint32 code, const QString& data, const QString& text)
    {
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        field->setLink(Link(code, data));
        field->setText(text);
        return field;
    }
    static void Put(const std::shared_ptr<model::classMxNode>& node, std::shared_ptr<model::classMxButton> key)
    {
        Win(node).Btn()->push_back(std::move(key));
    }
    static void Put(const std::shared_ptr<model::classMxNode>& node, std::shared_ptr<model::classMxTextField> field)
    {
        Win(node).Txf()->push_back(std::move(field));
    }

    // In seconds. The starting value has no weight of its own: reports show the difference between
    // two readings.
    double clock = 1000;
    QDateTime now{QDate(2026, 5, 12), QTime(9, 7)};
    // Both functions hold this and read the members when called, so a change to clock or now takes
    // effect at the next call.
    dbforms::classQuestion question{[this] { return clock; }, [this] { return now; }};
    std::vector<std::unique_ptr<platform::fx::FxShape>> shapes;
};

} // namespace questiontest
