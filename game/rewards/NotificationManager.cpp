/*
 * Logs the preparation of a reminder when the game loses focus or quits; both handlers lead to
 * sendNotifers, which cancels before it sends. The pause handler writes a log line and prepares
 * nothing. A copy that lost the claim in start leaves the three handlers early, so one event does
 * not prepare two reminders.
 */
#include "game/rewards/NotificationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/has_instance.h"

namespace game {

engine::Ref<NotificationManager> NotificationManager::instance;

void NotificationManager::start() {
    if (!claim_instance(instance, this, instance_rule::keep_first)) return;
    engine::dont_destroy_on_load(game_object());
    engine::Log::info("ctrNotificationClass start");
    cancel_all_notifications();
}

// A later copy waiting for its end-of-frame removal stays silent.
bool NotificationManager::is_copy() const { return instance && instance.get() != this; }

void NotificationManager::on_application_focus(bool focus) {
    if (is_copy()) return;
    engine::Log::info(std::string("ctrNotificationClass OnFocus: ") + bool_text(focus));
    if (!focus) sendNotifers();
}

void NotificationManager::on_application_pause(bool paused) {
    if (is_copy()) return;
    engine::Log::info(std::string("ctrNotificationClass OnPause: ") + bool_text(paused));
}

void NotificationManager::on_application_quit() {
    if (is_copy()) return;
    engine::Log::info("ctrNotificationClass OnApplicationQuit");
    sendNotifers();
}

void NotificationManager::sendNotifers() {
    engine::Log::info("sendNotifers");
    cancel_all_notifications();
    const engine::DateTime now = engine::Clock::now_local();
    // Dropping the time of day and adding a day gives the coming midnight: at 21:30 the delay is 2
    // hours 30 minutes, and at 00:00 exactly it is a full day.
    const engine::TimeSpan delay = now.date().add_days(1) - now;
    if (delay.ticks > 0) send_notification(kReminderId, delay, "", "", kReminderColour);
}

void NotificationManager::cancel_all_notifications() { engine::Log::info("cancelAllNotifications"); }

void NotificationManager::send_notification(int id, engine::TimeSpan delay, const std::string& title,
                                            const std::string& /*text*/, Colour32 /*colour*/) {
    engine::Log::info(std::to_string(id) + ": " + title + ": " + delay.to_string());
}

}  // namespace game
