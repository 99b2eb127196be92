#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The midnight reminder: each time the game loses focus or quits, the earlier reminder is cancelled and a
// new one is prepared for the next local midnight, when the next daily gift is ready. The desktop has no
// notification service, so cancelling and sending only write their log lines. Kept across scene loads:
// the first manager stays, a later one removes its own object.
class NotificationManager : public engine::Component {
    ENGINE_COMPONENT(NotificationManager)
public:
    static engine::Ref<NotificationManager> instance;

    // What one reminder carries: RGBA colour channels.
    struct Colour32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    static constexpr int kReminderId = 1;
    static constexpr Colour32 kReminderColour{255, 68, 68, 255};

    void start() override;
    void on_application_focus(bool focus) override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    // Cancels the earlier reminder and prepares the one for the next local midnight (when that is still
    // ahead).
    void sendNotifers();

    // Logs "cancelAllNotifications".
    static void cancel_all_notifications();
    // Logs "<id>: <title>: <delay>" (the delay in the standard time-span text); text and colour go nowhere.
    static void send_notification(int id, engine::TimeSpan delay, const std::string& title,
                                  const std::string& text, Colour32 colour);

    // "True" / "False", the way the focus and pause lines write a state.
    static const char* bool_text(bool value) { return value ? "True" : "False"; }

private:
    bool is_copy() const;
};

}  // namespace game
