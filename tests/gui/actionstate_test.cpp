#include "gui/base/actionstate.h"
#include "core/workers/portactivity.h"
#include "core/workers/modbusthr.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// One step of a session and the enabled state of Read and Write after it.
struct Step
{
    std::function<void(TActionStateController&)> Do;
    bool Read, Write;
};
} // namespace

TEST(ActionStateController, EnablesTheActionsFromTheSelectionTheEditsAndTheBusyPorts)
{
    TMBThreads workers;
    TActionStateController controller(workers);
    QAction read, write;
    // What listens to the ports' activity after the controller finds the actions set already.
    QList<std::pair<int, bool>> freed;
    QObject::connect(&controller.Ports(), &TPortActivity::PortFreed,
                     [&](int com) { freed << std::pair{com, read.isEnabled()}; });
    controller.AddRule(
        &read, [](const TGuiState& s) { return s.DeviceSelected && !s.SelectedPortBusy(); });
    controller.AddRule(&write, [](const TGuiState& s) {
        return s.DeviceSelected && !s.SelectedPortBusy() && s.Edited;
    });
    EXPECT_FALSE(read.isEnabled()) << "the rule applies when it is added";

    auto busy = [&workers](int com) {
        return [&workers, com](TActionStateController&) { emit workers.PortBusy(com); };
    };
    auto free = [&workers](int com) {
        return [&workers, com](TActionStateController&) { emit workers.PortFreed(com); };
    };
    const QList<Step> steps{
        {[](TActionStateController& c) { c.SetSelection(3, false); }, false, false},
        {[](TActionStateController& c) { c.SetSelection(3, true); }, true, false},
        {[](TActionStateController& c) { c.SetEdited(true); }, true, true},
        {busy(5), true, true}, // another port's worker changes nothing here
        {busy(3), false, false},
        {[](TActionStateController& c) { c.SetSelection(5, true); }, false, false},
        {free(5), true, true},
        {[](TActionStateController& c) { c.SetSelection(3, true); }, false, false},
        {free(3), true, true},
        {[](TActionStateController& c) { c.SetEdited(false); }, true, false},
        {[](TActionStateController& c) { c.SetSelection(0, false); }, false, false},
    };
    for (int i = 0; i < steps.size(); ++i) {
        steps[i].Do(controller);
        EXPECT_EQ(read.isEnabled(), steps[i].Read) << "step " << i;
        EXPECT_EQ(write.isEnabled(), steps[i].Write) << "step " << i;
    }
    EXPECT_EQ(freed, (QList<std::pair<int, bool>>{{5, true}, {3, true}}));
}

TEST(ActionStateController, ForgetsAnActionThatIsDeleted)
{
    TMBThreads workers;
    TActionStateController controller(workers);
    auto* gone = new QAction;
    controller.AddRule(gone, [](const TGuiState& s) { return s.DeviceSelected; });
    delete gone;
    controller.SetSelection(1, true); // must not touch the deleted action
    EXPECT_TRUE(controller.State().DeviceSelected);
}

TEST(ActionStateController, APortHandedToTheNextWorkerStaysBusy)
{
    // An end handler that starts the port's next job (a read after an identification): the
    // first worker's "freed" comes while the next one already holds the port.
    class Waiting : public TModbusThr
    {
    public:
        using TModbusThr::TModbusThr;
        void Execute() override {}
    };
    // Workers register with the program's registry.
    TActionStateController controller(TMBThreads::Instance());
    QAction read;
    controller.AddRule(&read, [](const TGuiState& s) { return s.DeviceSelected && !s.SelectedPortBusy(); });
    controller.SetSelection(3, true);
    TComPortItem port;
    port.Number = 3;
    {
        Waiting next("Waiting", &port, std::nullopt, nullptr); // registers, and says the port is busy
        EXPECT_FALSE(read.isEnabled());
        EXPECT_TRUE(controller.IsPortBusy(3));
        EXPECT_FALSE(controller.IsPortBusy(4));
        emit TMBThreads::Instance().PortFreed(3); // the first worker's, after its end handler
        EXPECT_FALSE(read.isEnabled());
    }
    EXPECT_FALSE(controller.IsPortBusy(3));
    emit TMBThreads::Instance().PortFreed(3);
    EXPECT_TRUE(read.isEnabled());
}
