#pragma once

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "display/ControlChildren.h"
#include "sources/PhdConnection.h"
#include "chart/FlpGrf.h"
#include "TestHistorian.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

// A control created as a container creates it, at a pinned time, shown at a fixed size.
class ControlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override
    {
        quorvel::Clock::Pin(quorvel::Date::FromParts(2026, 12, 5, 10, 0, 0));
        control = std::make_unique<quorvel::GraphOCX>();
        control->resize(kWidth, kHeight);
    }
    void TearDown() override
    {
        control.reset();
        historian.reset();
        quorvel::Clock::Unpin();
    }

    quorvel::ControlChildren& Children() { return control->Children(); }
    template <typename T = QObject>
    T* Child(const char* name) { return control->findChild<T*>(QString::fromLatin1(name)); }

    // Sets a property through the meta-object surface, as a script or property page would.
    void Set(const char* name, const QVariant& value) { ASSERT_TRUE(control->setProperty(name, value)) << name; }
    QVariant Get(const char* name) const { return control->property(name); }

    // Logs the control on to a historian with no history, so that defining tags finds a connection and
    // the trend shows only what the test pushes.
    void Connect()
    {
        historian = std::make_unique<quorvel::test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                                  quorvel::test::EmptyHistorianFactory());
        control->tmrPHDConnect_Timer();
        ASSERT_TRUE(control->Connection().Connected()) << control->StatusText().toStdString();
    }

    // Shows the control with its initial properties, logged on to the simulated historian, its
    // history and all.
    void ConnectSimulator()
    {
        control->show();
        control->UserControl_InitProperties();
        control->SetSimulate(true);
        control->tmrPHDConnect_Timer();
        ASSERT_TRUE(control->Connection().Connected());
    }

    std::unique_ptr<quorvel::test::ServedProgId> historian;
    std::unique_ptr<quorvel::GraphOCX> control;
};
