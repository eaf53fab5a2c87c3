#pragma once

#include <QString>
#include <memory>

namespace quorvel {

class ComponentRegistry;
class PhdComponent;
class TagTable;

// The control's one historian component: created by ProgID, logged on, and told which tags to fetch.
// It exists only while logged on: a failed check or logon releases it, so the next attempt starts with a
// fresh component and a corrected setting (a password typed again) can still connect.
class PhdConnection {
public:
    static constexpr const char* kProgId = "VisualPHD.Data";
    static constexpr const char* kSimulatorProgId = "VisualPHDSim.Data";
    // The spacing the component starts with; each fetch sets its own.
    static constexpr int kConnectSampleFrequency = 15;
    // Every sample is asked for; the control filters by its own minimum confidence.
    static constexpr int kConnectMinimumConfidence = 0;
    static constexpr int kInvalidHostName = 513;
    static constexpr int kInvalidUserName = 514;
    static constexpr int kInvalidPassword = 515;

    struct Logon {
        bool simulate = false;
        QString hostName;
        QString userName;
        QString password;
        QString sampleMethod;
    };

    explicit PhdConnection(ComponentRegistry& registry);
    ~PhdConnection();
    PhdConnection(const PhdConnection&) = delete;
    PhdConnection& operator=(const PhdConnection&) = delete;

    static QString ProgId(bool simulate);

    // Creates the component, checks the logon settings and logs on, in the historian's order: host name,
    // sample frequency, minimum confidence, sample method, Login. Throws AutomationError (513, 514 or 515
    // for an empty setting, the component's own otherwise) and then holds no component.
    void Connect(const Logon& logon);
    // Empties the component's tag list and registers, in slot order, every slot in use that names a tag.
    void RegisterTags(const TagTable& tags);
    void Release();

    // The logged-on component, or null.
    PhdComponent* Component() const { return component_.get(); }
    bool Connected() const { return component_ != nullptr; }

private:
    ComponentRegistry& registry_;
    std::unique_ptr<PhdComponent> component_;
};

} // namespace quorvel
