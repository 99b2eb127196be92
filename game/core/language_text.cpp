/*
 * Holds the languages of the game and its built-in texts, and answers each text in the language in
 * force. load_language copies the saved setting into current_language; every text function then
 * looks up that name in its own table and falls back to English. The tables are built on first use
 * from the language list, so a name must be spelled the same in the list, in the tables and in the
 * setting. A language change shows only in texts asked for afterwards, since callers receive
 * copies.
 */
#include "game/core/language_text.h"

#include <initializer_list>
#include <map>

#include "game/core/pref_keys.h"

namespace game {

// Shared by all text functions and by the casing in helper. It holds an internal_id, not a display
// name, and stays English until load_language runs.
std::string language_text::current_language = "English";
// Copied from the same preference that load_language reads, so the key and the setting cannot
// drift apart.
const std::string language_text::LANGUAGE_KEY = prefs::language.name;

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Being a function-local static, it is ready whenever a text_entry is constructed. The
// codes here are not the locale ids of helper: Korean is "KR" here and "ko" there.
const std::vector<language_obj>& language_text::languages() {
    static const std::vector<language_obj> list = {
        {"English", "English", "EN"},
        {"Russian", "Русский", "RU"},
        {"Portuguese", "Português", "PO"},
        {"Vietnamese", "tiếng việt", "VN"},
        {"Turkish", "Türkçe", "TR"},
        {"German", "Deutsch", "DE"},
        {"French", "Français", "FR"},
        {"Spanish", "Español", "ES"},
        {"Korean", "한국어", "KR"},
        {"Japanese", "日本語", "JP"},
        {"ChineseSimplified", "简体中文", "CN"},
        {"ChineseTraditional", "繁體中文", "TW"},
        {"Italian", "Italiano", "IT"},
        {"Indonesian", "Bahasa Indonesia", "ID"},
    };
    return list;
}

// The stored name is taken over unchecked. One that is not in the list does no harm to the texts:
// no table has an entry for it, so they come out in English.
void language_text::load_language() { current_language = prefs::get(prefs::language); }

namespace {

// Plain pointers to literals, used only to write the tables down; text_entry copies what it needs.
struct translation {
    const char* language;
    const char* text;
};

// One text with its translations. The table from language name to translation is built the first time
// the text is asked for, in the order of the language list; English never has an entry, and a language
// without an entry falls back to the English text.
class text_entry {
public:
    // Walks the language list and picks the matching line for each language. A line whose language
    // is not in the list is dropped silently, so a misspelled name shows up as English text in the
    // game. The initializer list is gone after construction, which is why names and texts are
    // copied into the map.
    text_entry(const char* english, std::initializer_list<translation> translations) : english_(english) {
        for (const language_obj& lang : language_text::languages()) {
            // English is held in english_ alone, so there is one place to change it.
            if (lang.internal_id == "English") continue;
            for (const translation& t : translations) {
                if (lang.internal_id == t.language) {
                    by_language_.emplace(lang.internal_id, t.text);
                    // If a language has two lines, the first one counts.
                    break;
                }
            }
        }
    }

    // Reads current_language at every call, so one entry serves all languages and needs no
    // rebuilding after a change. Returns a copy, which callers can extend or recase without
    // touching the table.
    std::string get() const {
        auto it = by_language_.find(language_text::current_language);
        // Covers both a language without a line in this table and a current_language that is no
        // known name.
        return it == by_language_.end() ? english_ : it->second;
    }

private:
    std::string english_;
    std::map<std::string, std::string> by_language_;
};

}  // namespace

// One translation a line.
// clang-format off
std::string language_text::text_best_score() {
    // The entry is static and built once, but no language is baked in: only get() looks at the
    // current one. Storing the result of get() in a static instead would freeze the first language
    // asked for.
    static const text_entry e("Best Score", {
        {"Russian", "Лучшее"},
        {"Portuguese", "Melhor"},
        {"Vietnamese", "Điểm cao nhất"},
        {"Turkish", "En iyi skor"},
        {"German", "Highscore"},
        {"French", "Meilleure note"},
        {"Spanish", "Mejor"},
        {"Korean", "최고점수"},
        {"Japanese", "ベストスコア"},
        {"ChineseSimplified", "最高分"},
        {"ChineseTraditional", "最高分"},
        {"Italian", "Miglior record"},
        {"Indonesian", "Nilai tertinggi"},
    });
    return e.get();
}

std::string language_text::text_great() {
    // The exclamation mark is part of each translation because languages write it differently:
    // Spanish opens with one as well, and Japanese and Chinese use a full-width sign. Callers
    // should not add another. Portuguese has no line and reads "Great!".
    static const text_entry e("Great!", {
        {"Russian", "Отлично!"},
        {"Vietnamese", "Tuyệt vời!"},
        {"Turkish", "Harika!"},
        {"German", "Klasse!"},
        {"French", "Génial !"},
        {"Spanish", "¡Genial!"},
        {"Korean", "훌륭해요!"},
        {"Japanese", "すごい！"},
        {"ChineseSimplified", "太棒了！"},
        {"ChineseTraditional", "太棒了！"},
        {"Italian", "Grande!"},
        {"Indonesian", "Hebat!"},
    });
    return e.get();
}

// The three praise words below get a "!" appended by their caller.
std::string language_text::text_well_done() {
    // Turkish, Spanish, Korean, Japanese and Indonesian have no line and get the English words.
    // The same five are absent from the two praise texts that follow, so the three stay consistent
    // within one language.
    static const text_entry e("Well Done", {
        {"Russian", "Хорошо"},
        {"Portuguese", "Muito bem"},
        {"Vietnamese", "Làm tốt"},
        {"German", "Gut gemacht"},
        {"French", "Bravo"},
        {"ChineseSimplified", "干得好"},
        {"ChineseTraditional", "很好"},
        {"Italian", "Ben Fatto"},
    });
    return e.get();
}

std::string language_text::text_good_job() {
    // No punctuation in any line, as with the other praise words; a mark added here would be
    // doubled by the one appended later.
    static const text_entry e("Good Job", {
        {"Russian", "Молодец"},
        {"Portuguese", "Bom trabalho"},
        {"Vietnamese", "Giỏi lắm"},
        {"German", "Gute Arbeit"},
        {"French", "Beau travail"},
        {"ChineseSimplified", "做得好"},
        {"ChineseTraditional", "做得好"},
        {"Italian", "Ottimo lavoro"},
    });
    return e.get();
}

std::string language_text::text_well_played() {
    static const text_entry e("Well Played", {
        {"Russian", "Хорошая игра"},
        {"Portuguese", "Bem jogado"},
        {"Vietnamese", "Chơi hay lắm"},
        {"German", "Gut gespielt"},
        {"French", "Bien joué"},
        {"ChineseSimplified", "玩得好"},
        {"ChineseTraditional", "玩得好"},
        {"Italian", "Ben giocato"},
    });
    return e.get();
}

std::string language_text::text_my_score() {
    // Kept as one phrase rather than joined from "my" and "score": Turkish says it in a single
    // word, "Skorum".
    static const text_entry e("My Score", {
        {"Russian", "Мой счёт"},
        {"Portuguese", "Minha pontuação"},
        {"Vietnamese", "Điểm của tôi"},
        {"Turkish", "Skorum"},
        {"German", "Mein Punktestand"},
        {"French", "Mon score"},
        {"Spanish", "Mi puntuación"},
        {"Korean", "내 점수"},
        {"Japanese", "マイスコア"},
        {"ChineseSimplified", "我的分数"},
        {"ChineseTraditional", "我的分數"},
        {"Italian", "Il mio punteggio"},
        {"Indonesian", "Skor saya"},
    });
    return e.get();
}

// Followed by " video" and put in title case by its caller.
std::string language_text::text_reward() {
    // Lower case except for German, where a noun is capitalised in any position.
    static const text_entry e("reward", {
        {"Russian", "награда"},
        {"Portuguese", "recompensa"},
        {"Vietnamese", "phần thưởng"},
        {"Turkish", "ödül"},
        {"German", "Belohnung"},
        {"French", "récompense"},
        {"Spanish", "recompensa"},
        {"Korean", "보상"},
        {"Japanese", "報酬"},
        {"ChineseSimplified", "奖励"},
        {"ChineseTraditional", "獎勵"},
        {"Italian", "ricompensa"},
        {"Indonesian", "hadiah"},
    });
    return e.get();
}

std::string language_text::text_successful() {
    // All thirteen languages besides English have a line here, so the fallback serves only an
    // unknown language name.
    static const text_entry e("Successful", {
        {"Russian", "Успешно"},
        {"Portuguese", "Sucesso"},
        {"Vietnamese", "Thành công"},
        {"Turkish", "Başarılı"},
        {"German", "Erfolgreich"},
        {"French", "Réussi"},
        {"Spanish", "Con éxito"},
        {"Korean", "성공"},
        {"Japanese", "成功"},
        {"ChineseSimplified", "成功"},
        {"ChineseTraditional", "成功"},
        {"Italian", "Riuscito"},
        {"Indonesian", "Berhasil"},
    });
    return e.get();
}

std::string language_text::text_todays_gift() {
    static const text_entry e("Today's gift", {
        {"Russian", "Подарок дня"},
        {"Portuguese", "Presente de hoje"},
        {"Vietnamese", "Quà hôm nay"},
        {"Turkish", "Bugünün hediyesi"},
        {"German", "Heutiges Geschenk"},
        {"French", "Cadeau du jour"},
        {"Spanish", "Regalo de hoy"},
        {"Korean", "오늘의 선물"},
        {"Japanese", "今日のギフト"},
        {"ChineseSimplified", "今日礼物"},
        {"ChineseTraditional", "今日禮物"},
        {"Italian", "Regalo di oggi"},
        {"Indonesian", "Hadiah hari ini"},
    });
    return e.get();
}

// Shown in upper case before the day's number ("DAY 1").
std::string language_text::text_day() {
    // Upper-casing these needs helper::ToUpper: an ASCII-only conversion would leave "день"
    // unchanged and turn "día" into "DíA".
    static const text_entry e("day", {
        {"Russian", "день"},
        {"Portuguese", "dia"},
        {"Vietnamese", "ngày"},
        {"Turkish", "gün"},
        {"German", "Tag"},
        {"French", "jour"},
        {"Spanish", "día"},
        {"Korean", "일"},
        {"Japanese", "日"},
        {"ChineseSimplified", "天"},
        {"ChineseTraditional", "天"},
        {"Italian", "giorno"},
        {"Indonesian", "hari"},
    });
    return e.get();
}

std::string language_text::text_congratulations() {
    // Already ends in its own exclamation mark, unlike the praise words.
    static const text_entry e("Congratulations!", {
        {"Russian", "Поздравляем!"},
        {"Portuguese", "Parabéns!"},
        {"Vietnamese", "Chúc mừng!"},
        {"Turkish", "Tebrikler!"},
        {"German", "Glückwunsch!"},
        {"French", "Félicitations !"},
        {"Spanish", "¡Felicidades!"},
        {"Korean", "축하합니다!"},
        {"Japanese", "おめでとう！"},
        {"ChineseSimplified", "恭喜！"},
        {"ChineseTraditional", "恭喜！"},
        {"Italian", "Congratulazioni!"},
        {"Indonesian", "Selamat!"},
    });
    return e.get();
}

std::string language_text::text_unlocked_successfully() {
    // The colon belongs to the translation: French puts a space before it, and Japanese and
    // Chinese use the full-width form. A caller adds only what follows it.
    static const text_entry e("Unlocked successfully:", {
        {"Russian", "Успешно открыто:"},
        {"Portuguese", "Desbloqueado com sucesso:"},
        {"Vietnamese", "Mở khóa thành công:"},
        {"Turkish", "Başarıyla açıldı:"},
        {"German", "Erfolgreich freigeschaltet:"},
        {"French", "Débloqué avec succès :"},
        {"Spanish", "Desbloqueado con éxito:"},
        {"Korean", "잠금 해제 성공:"},
        {"Japanese", "ロック解除成功："},
        {"ChineseSimplified", "解锁成功："},
        {"ChineseTraditional", "解鎖成功："},
        {"Italian", "Sbloccato con successo:"},
        {"Indonesian", "Berhasil dibuka:"},
    });
    return e.get();
}

// Shown in upper case on the share card's button.
std::string language_text::text_play() {
    // Also needs casing that knows more than ASCII, for example for the "ơ" of the Vietnamese
    // line.
    static const text_entry e("Play", {
        {"Russian", "Играть"},
        {"Portuguese", "Jogar"},
        {"Vietnamese", "Chơi"},
        {"Turkish", "Oyna"},
        {"German", "Spielen"},
        {"French", "Jouer"},
        {"Spanish", "Jugar"},
        {"Korean", "플레이"},
        {"Japanese", "プレイ"},
        {"ChineseSimplified", "开始游戏"},
        {"ChineseTraditional", "開始遊戲"},
        {"Italian", "Gioca"},
        {"Indonesian", "Main"},
    });
    return e.get();
}

std::string language_text::text_play_it() {
    // A separate text from text_play, not a variant built from it: German has "Spiele es!" here
    // and "Spielen" there. Turkish and Indonesian have no line here and show "Play it!", although
    // text_play covers both.
    static const text_entry e("Play it!", {
        {"Russian", "Играть"},
        {"Portuguese", "Reproduzir"},
        {"Vietnamese", "Chơi"},
        {"German", "Spiele es!"},
        {"French", "Jouer"},
        {"Spanish", "¡Tocar!"},
        {"Korean", "플레이"},
        {"Japanese", "プレイ"},
        {"ChineseSimplified", "播放"},
        {"ChineseTraditional", "播放"},
        {"Italian", "Giocalo"},
    });
    return e.get();
}

std::string language_text::text_tap_to_play() {
    // Says "tap", while the two texts below say "click"; German, for one, keeps them apart as
    // "Tippen" and "Klicken".
    static const text_entry e("Tap To Play", {
        {"Russian", "Нажми, чтобы играть"},
        {"Portuguese", "Toque para jogar"},
        {"Vietnamese", "Chạm để chơi"},
        {"Turkish", "Oynamak için dokun"},
        {"German", "Tippen zum Spielen"},
        {"French", "Touchez pour jouer"},
        {"Spanish", "Toca para jugar"},
        {"Korean", "탭하여 플레이"},
        {"Japanese", "タップしてプレイ"},
        {"ChineseSimplified", "点击开始"},
        {"ChineseTraditional", "點擊開始"},
        {"Italian", "Tocca per giocare"},
        {"Indonesian", "Ketuk untuk main"},
    });
    return e.get();
}

std::string language_text::text_click_to_see() {
    // A whole phrase, as word order differs: Turkish puts the purpose first, "Görmek için tıkla",
    // so it cannot be joined from "Click to" and a verb.
    static const text_entry e("Click to see", {
        {"Russian", "Нажми, чтобы посмотреть"},
        {"Portuguese", "Clique para ver"},
        {"Vietnamese", "Nhấn để xem"},
        {"Turkish", "Görmek için tıkla"},
        {"German", "Klicken zum Ansehen"},
        {"French", "Cliquez pour voir"},
        {"Spanish", "Haz clic para ver"},
        {"Korean", "클릭하여 보기"},
        {"Japanese", "クリックして見る"},
        {"ChineseSimplified", "点击查看"},
        {"ChineseTraditional", "點擊查看"},
        {"Italian", "Clicca per vedere"},
        {"Indonesian", "Klik untuk melihat"},
    });
    return e.get();
}

std::string language_text::text_click_to_get() {
    // Shares its pattern with text_click_to_see but not its table, so a change of wording for
    // "click" has to be made in both.
    static const text_entry e("Click to get", {
        {"Russian", "Нажми, чтобы получить"},
        {"Portuguese", "Clique para obter"},
        {"Vietnamese", "Nhấn để nhận"},
        {"Turkish", "Almak için tıkla"},
        {"German", "Klicken zum Erhalten"},
        {"French", "Cliquez pour obtenir"},
        {"Spanish", "Haz clic para obtener"},
        {"Korean", "클릭하여 받기"},
        {"Japanese", "クリックして入手"},
        {"ChineseSimplified", "点击获取"},
        {"ChineseTraditional", "點擊獲取"},
        {"Italian", "Clicca per ottenere"},
        {"Indonesian", "Klik untuk mendapatkan"},
    });
    return e.get();
}

// clang-format on

}  // namespace game
