#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

// The seam where an analytics service would be attached. No service is connected: the operations build
// their event name, if they have one, and send nothing.
class AnalitycsManagear : public platform::Component {
  public:
    static AnalitycsManagear* Instance;
    void Start() override;
    void OnDestroy() override;

    void SendShopAnalitycs(int32_t itemIndex);
    void SendStudyAnalitycs(int32_t studyIndex);
    void SendWorkAnalitycs(int32_t workIndex);
    void SendRankAnalitycs() {}
    void SendQuestionAnalitycs() {}
    void SendHiddenTreasureAnalitycs() {}

    // The event name a service would receive: the prefix and the index in decimal.
    static std::string EventName(const char* prefix, int32_t index) { return prefix + std::to_string(index); }

  private:
    // Where a service would send the event; dropped for now.
    void Send(const std::string& /*eventName*/) {}
};
