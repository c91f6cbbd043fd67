// The client's own texts, English and Russian, for every term the code looks up. Terms are
// keys: never rename one, add new rows anywhere. Placeholders ({0}, {1}) are filled by the
// code that shows the text; both languages must use the same ones.

#include "localization/localization_terms.h"

namespace core::detail {
namespace {

// Each row is positional: term, English, Russian. LocalizationManager copies the rows into a hash
// map in order, so if a term appeared twice the later row would silently win. Both texts are
// stored as present, which means an empty Russian text would be shown blank instead of falling
// back to English. Terms must match to the last character, including the spaces in "challenge bet"
// and the final underscore in "chat/category_". Under the rules of TryFormatComposite,
// "{0}:{1:00}" with "5" and "7" gives "5:07", and a literal brace in a formatted text has to be
// doubled.
constexpr TermRow kTerms[] = {
    // Time formats: (days, hours), (hours, minutes), (minutes, seconds).
    {"dh_time", "{0}d {1}h", "{0}д {1}ч"},
    {"hm_time", "{0}h {1}m", "{0}ч {1}м"},
    {"ms_time", "{0}:{1:00}", "{0}:{1:00}"},

    // Game modes, looked up by their wire names.
    {"draw", "Draw", "Базар"},
    {"block", "Block", "Блок"},
    {"muggins", "Muggins", "Маггинс"},
    {"fives", "Fives", "Пятёрки"},
    {"kozel", "Kozel", "Козёл"},
    {"pair_kozel", "Kozel in pairs", "Козёл парами"},

    // Game table.
    {"top_bar_game_mod", "Mode: {0}", "Режим: {0}"},
    {"pass", "Pass", "Пас"},
    {"round", "Round", "Раунд"},
    {"scoreboard_win_condition", "Reaching {0} points {1}", "Набравший {0} очков {1}"},
    {"scoreboard/title", "Scoreboard", "Счёт"},
    {"scoreboard/next_round", "Continue", "Продолжить"},
    {"win_cond_win", "wins", "выигрывает"},
    {"win_cond_lose", "loses", "проигрывает"},
    {"u_win", "You won!", "Вы выиграли!"},
    {"u_lost", "You lost", "Вы проиграли"},
    {"u_draw", "Draw game", "Ничья"},
    {"level", "Level", "Уровень"},
    {"level_value", "Level {0}", "Уровень {0}"},
    // Short amounts (balances): the number, then its scale; a no-break space keeps them whole.
    {"amount/thousands", "{0}K", "{0}\u00a0тыс."},
    {"amount/millions", "{0}M", "{0}\u00a0млн"},
    {"amount/billions", "{0}B", "{0}\u00a0млрд"},

    // Quick game and invitations.
    {"partners", "partners", "в парах"},
    {"2_players", "2 players", "2 игрока"},
    {"4_players", "4 players", "4 игрока"},
    {"quick_game/title", "Quick game", "Быстрая игра"},
    {"quick_game/kozel_partners", "Partners", "Парами"},
    {"quick_game/play_vs_friends", "Play", "Играть"},
    {"quick_game/float_score_title", "Final score", "Игра до"},
    {"quick_game/watch_ad_counter", "Free game in:{0}", "Бесплатная игра через:{0}"},
    {"quick_game/beginner", "Beginner", "Новичок"},
    {"quick_game/amateur", "Amateur", "Любитель"},
    {"quick_game/pro", "Pro", "Профи"},
    {"quick_game/master", "Master", "Мастер"},
    {"quick_game/legend", "Legend", "Легенда"},
    {"free_play_button", "Free", "Бесплатно"},
    {"invitation_game_info", "{0}, up to {1} points", "{0}, до {1} очков"},
    {"challenge bet", "Bet", "Ставка"},
    {"share url base", "https://tessoria.example/invite", "https://tessoria.example/invite"},
    {"invite url message", "Join me for a game of dominoes!", "Сыграем в домино!"},
    {"invite_room_message",
     "Join my domino table with this code:", "Заходи за мой стол в домино по этому коду:"},

    // Tournaments.
    {"tourn_place", "Place {0}", "{0} место"},
    {"end_in", "Ends in", "Закончится через"},
    {"starts_in", "Starts in", "Начнётся через"},
    {"free_boost", "free", "бесплатно"},

    // Store and VIP.
    {"bonus", "+{0}%", "+{0}%"},
    {"buyfor", "Buy for {0}", "Купить за {0}"},
    {"most_popular", "Most popular", "Самый популярный"},
    {"3_days_free", "3 days free", "3 дня бесплатно"},
    {"try_fo_free", "Try for free", "Попробовать бесплатно"},
    {"p_week", "/week", "/неделя"},
    {"p_month", "/month", "/месяц"},
    {"p_year", "/year", "/год"},
    {"vip/adv_2.0_0", "No adverts", "Без рекламы"},
    {"vip/adv_2.0_1", "Daily bonus coins", "Ежедневные бонусные монеты"},
    {"vip/adv_2.0_2", "Exclusive avatar frame", "Эксклюзивная рамка аватара"},
    {"vip/adv_2.0_3", "More wheel spins", "Больше вращений колеса"},
    {"vip/adv_2.0_4", "VIP badge at the table", "Значок VIP за столом"},

    // Lobby rewards, missions, chests, wheel.
    {"daily_chest/daily_chest_score", "points", "очков"},
    {"missions/popup_skip_mission_ad_btn", "Watch ad", "Смотреть рекламу"},
    {"missions/play_games", "Play {0} games", "Сыграйте партий: {0}"},
    {"roulette/lobby_spin_free_caption", "Free spin!", "Бесплатное вращение!"},
    {"roulette/lobby_spin_available_caption", "Spin available", "Вращение доступно"},
    {"roulette/spin_for_free_btn", "Spin for free", "Крутить бесплатно"},
    {"openings/t_open", "Tap to open", "Нажмите, чтобы открыть"},
    {"openings/t_continue", "Tap to continue", "Нажмите, чтобы продолжить"},

    // Collections and the shell game.
    {"rar_Common", "Common", "Обычная"},
    {"rar_Rare", "Rare", "Редкая"},
    {"rar_Epic", "Epic", "Эпическая"},
    {"play", "play", "играть"},
    {"more_info", "more info", "подробнее"},
    {"collection_completed", "Collection completed!", "Коллекция собрана!"},

    // Rules popup pages.
    {"rules/c_t1", "Collections", "Коллекции"},
    {"rules/c_d1", "Collect bone skins, tables, frames and emojis to personalise your game.",
     "Собирайте костяшки, столы, рамки и эмодзи, чтобы украсить свою игру."},
    {"rules/c_t2", "Cards", "Карточки"},
    {"rules/c_d2", "Each item needs a number of cards. Win them in games, chests and packs.",
     "Каждому предмету нужно несколько карточек. Получайте их в играх, сундуках и наборах."},
    {"rules/c_t3", "Rarity", "Редкость"},
    {"rules/c_d3", "Items are common, rare or epic. Rare items need more cards.",
     "Предметы бывают обычными, редкими и эпическими. Редким нужно больше карточек."},
    {"rules/c_t4", "Duplicates", "Повторы"},
    {"rules/c_d4", "A card for a finished item turns into a reward instead.",
     "Карточка уже собранного предмета превращается в награду."},
    {"rules/c_t5", "Sets", "Наборы"},
    {"rules/c_d5", "Complete a seasonal bone set to claim its prize.",
     "Соберите сезонный набор костяшек и получите приз."},
    {"rules/trn_t1", "Tournaments", "Турниры"},
    {"rules/trn_d1", "Play tournament games to earn points and climb the leaderboard.",
     "Играйте турнирные партии, набирайте очки и поднимайтесь в таблице."},
    {"rules/trn_t3", "Boosts", "Ускорители"},
    {"rules/trn_d3", "A boost multiplies the points of your next games.",
     "Ускоритель умножает очки ваших следующих игр."},
    {"rules/trn_t4", "Prizes", "Призы"},
    {"rules/trn_d4", "The best places win prizes when the tournament ends.",
     "Лучшие места получают призы по окончании турнира."},
    {"rules/trn_t5", "Claiming", "Получение"},
    {"rules/trn_d5", "Open an ended tournament to claim your prize.",
     "Откройте завершённый турнир, чтобы забрать приз."},

    // Rate us.
    {"rateus/dontlike", "Tell us what went wrong", "Расскажите, что не так"},
    {"rateus/neutral", "Tell us how we can do better", "Подскажите, что улучшить"},
    {"rateus/send", "Send", "Отправить"},
    {"rateus/rate us", "Rate us", "Оценить"},
    {"rateus/wehappyrateusmore", "We are glad you like it! Rate us on {0}",
     "Рады, что вам нравится! Оцените нас в {0}"},

    // Settings.
    {"auth_code_btn_caption", "Get sign-in code", "Получить код входа"},

    // The social sign-in popup and the share notice.
    {"auth_social/title", "Sign in with", "Войти через"},
    {"auth_social/close", "Close", "Закрыть"},
    {"auth_social/google_play", "Google Play Games", "Google Play Игры"},
    {"auth_social/vk", "VK", "ВКонтакте"},
    {"auth_social/facebook", "Facebook", "Facebook"},
    {"share/copied", "Copied to the clipboard", "Скопировано в буфер обмена"},

    // Chat: the category of stickers without one.
    {"chat/category_", "Stickers", "Стикеры"},
    // Chat: the phrases of the stand-in's catalogue (the server names them by key).
    {"chat/hello", "Hello!", "Привет!"},
    {"chat/good_luck", "Good luck!", "Удачи!"},
    {"chat/well_played", "Well played!", "Отличная игра!"},
    {"chat/thanks", "Thanks!", "Спасибо!"},
    {"chat/oops", "Oops!", "Упс!"},
    {"chat/hurry_up", "Hurry up!", "Поторопитесь!"},

    // System messages: titles, messages and buttons.
    {"system/update_title", "Update needed", "Нужно обновление"},
    {"system/update_msg", "A new version of the game is available. Please update to keep playing.",
     "Вышла новая версия игры. Обновите её, чтобы продолжить."},
    {"system/update_button_g", "Update", "Обновить"},
    {"system/leave_title", "Leave the game?", "Покинуть игру?"},
    {"system/leave_msg", "If you leave now, you lose the game and your bet.",
     "Если выйти сейчас, партия и ставка будут проиграны."},
    {"system/leave_button_w", "Leave", "Выйти"},
    {"system/error_title", "Something went wrong", "Что-то пошло не так"},
    {"system/error_msg", "Please try again later.", "Попробуйте ещё раз позже."},
    {"system/error_button_w", "OK", "ОК"},
    {"system/no_advert_title", "No advert right now", "Сейчас нет рекламы"},
    {"system/no_advert_msg", "No advert is available at the moment. Please try again later.",
     "Сейчас нет доступной рекламы. Попробуйте ещё раз позже."},
    {"system/room_closed_title", "Table closed", "Стол закрыт"},
    {"system/room_closed_msg", "The game at this table has ended.",
     "Игра за этим столом окончена."},
    {"system/pack_warning_title", "Pack unavailable", "Набор недоступен"},
    {"system/pack_warning_msg", "This pack cannot be opened right now.",
     "Этот набор сейчас нельзя открыть."},
    {"system/room_disconnected_title", "Disconnected", "Соединение потеряно"},
    {"system/room_disconnected_msg", "You were disconnected from the table.",
     "Вы отключены от стола."},
    {"system/congrats_title", "Congratulations!", "Поздравляем!"},
    {"system/congrats_msg", "Your purchase is complete.", "Покупка завершена."},
    {"system/congrats_ok_btn", "Great", "Отлично"},
    {"system/nonet_title", "No connection", "Нет соединения"},
    {"system/nonet_msg", "Check your internet connection and try again.",
     "Проверьте подключение к интернету и попробуйте снова."},
    {"system/nonet_button_w", "OK", "ОК"},
    {"system/soon_title", "Coming soon", "Скоро"},
    {"system/soon_msg", "This feature is on its way.", "Эта возможность скоро появится."},
    {"system/soon_button_w", "OK", "ОК"},
    {"system/xsolla_title", "Purchases are back", "Покупки снова доступны"},
    {"system/xsolla_msg", "You can buy coins and tickets again.",
     "Снова можно покупать монеты и билеты."},
    {"system/xsolla_button_g", "To the store", "В магазин"},
    {"system/vipcancel_title", "Cancel VIP?", "Отменить VIP?"},
    {"system/vipcancel_msg", "You will lose your VIP benefits at the end of the period.",
     "По окончании периода преимущества VIP пропадут."},
    {"system/vipcancel_button_r", "Cancel VIP", "Отменить VIP"},
    {"system/vipcancel_button_g", "Keep VIP", "Оставить VIP"},
    {"system/account_deletion_title", "Delete account?", "Удалить аккаунт?"},
    {"system/account_deletion_msg", "Your progress and purchases will be lost for good.",
     "Прогресс и покупки будут потеряны навсегда."},
    {"system/auth_code_confirm_btn", "Delete", "Удалить"},
    {"system/auth_code_cancel_btn", "Cancel", "Отмена"},
    {"system/web_shop_title", "Web store", "Веб-магазин"},
    {"system/web_shop_msg", "Continue your purchase in the browser.",
     "Продолжите покупку в браузере."},
    {"system/web_shop_go_btn", "Continue", "Продолжить"},
    {"system/insolve_title", "Not enough funds", "Недостаточно средств"},
    {"system/insolve_msg", "You do not have enough {0}. Get more?",
     "Недостаточно: {0}. Пополнить?"},
    {"system/insolve_type_coins", "coins", "монет"},
    {"system/insolve_type_tickets", "tickets", "билетов"},
    {"system/insolve_button_g", "Get more", "Пополнить"},
    {"system/auth_code_title", "Your sign-in code", "Ваш код входа"},
    {"system/auth_code_ok_btn", "OK", "ОК"},
    {"system/free_title", "Free reward", "Бесплатная награда"},
    {"system/free_msg", "Here is a gift for you!", "Это подарок для вас!"},
    {"system/free_button_g", "Collect", "Забрать"},
    {"system/unfriend_title", "Remove friend", "Удалить из друзей"},
    {"system/unfriend_msg", "Remove {0} from your friends?", "Удалить {0} из друзей?"},
    {"system/unfriend_button_r", "Remove", "Удалить"},
    {"system/unfriend_button_g", "Keep", "Оставить"},
    // The results and the cashback wheel.
    {"results/lobby", "Lobby", "В лобби"},
    {"results/play_again", "Play again", "Играть снова"},
    {"results/play_again_bet", "Play again  {0}", "Играть снова  {0}"},
    {"results/you", "YOU", "ВЫ"},
    {"results/rematch", "Rematch", "Реванш"},
    {"results/waiting_for_local", "Press Rematch to play your friends again",
     "Нажмите «Реванш», чтобы сыграть с друзьями ещё раз"},
    {"results/waiting_for_others", "Waiting for your friends...", "Ждём ваших друзей..."},
    {"results/rematch_cancelled", "A friend has left: no rematch", "Друг вышел: реванша не будет"},
    {"cashback/title", "Cashback", "Кешбэк"},
    {"cashback/hint", "Stop the pointer on a sector and watch an advert to get its coins back",
     "Остановите стрелку на секторе и посмотрите рекламу, чтобы вернуть монеты"},
    {"cashback/claim", "Claim", "Забрать"},
    {"cashback/cancel", "No, thanks", "Нет, спасибо"},

    // Lobby: the home tab and the bars.
    {"lobby/play", "PLAY", "ИГРАТЬ"},
    {"lobby/play_caption", "Quick game · 1 vs 1", "Быстрая игра · 1 на 1"},
    {"lobby/tournament", "Tournament", "Турнир"},
    {"lobby/daily_chest", "Daily chest", "Сундук дня"},
    {"lobby/wheel", "Wheel", "Колесо"},
    {"lobby/friends", "Friends", "Друзья"},
    {"lobby/mail", "Mail", "Почта"},
    {"lobby/settings", "Settings", "Настройки"},
    {"lobby/free_rewards", "Free rewards", "Награды"},
    {"lobby/missions", "Missions", "Задания"},
    {"lobby/vip", "VIP", "VIP"},
    {"lobby/more_coins", "More coins", "Больше монет"},
    {"lobby/more_tickets", "More tickets", "Больше билетов"},
    {"lobby/tab_tiles", "Tiles", "Кости"},
    {"lobby/tab_tables", "Tables", "Столы"},
    {"lobby/tab_stickers", "Stickers", "Стикеры"},
    {"lobby/tab_avatars", "Avatars", "Аватары"},
    {"lobby/nav_home", "Home", "Главная"},
    {"lobby/nav_shop", "Shop", "Магазин"},
    {"lobby/nav_collection", "Collection", "Коллекция"},
    {"lobby/nav_inventory", "Inventory", "Инвентарь"},
    {"lobby/share", "Share", "Поделиться"},

    // The login screen.
    {"login/play_as_guest", "Play as guest", "Играть гостем"},
    {"login/sign_in", "Sign in", "Войти"},

    // The quick game's bet cards.
    {"quick_game/chance_to_win", "Chance to win", "Шанс выиграть"},
    {"quick_game/watch_ad", "Watch ad", "Реклама"},

    // The search for opponents.
    {"search/searching", "Searching\u2026", "Поиск\u2026"},
    {"search/vs", "VS", "VS"},
    {"back", "Back", "Назад"},

    // The debug panel of debug builds.
    {"debug/title", "Debug tools", "Отладка"},
    {"debug/fps", "{0} fps", "{0} кадр/с"},
    {"debug/frame_times", "work {0} / {1} / {2} ms", "работа {0} / {1} / {2} мс"},
    {"debug/dump_models", "Dump models", "Выгрузить модели"},
    {"debug/switch_theme", "Switch theme", "Сменить тему"},

    // The mail screen.
    {"mail/empty_title", "No messages yet", "Сообщений пока нет"},
    {"mail/empty_text", "News and gifts from the game will arrive here.",
     "Сюда будут приходить новости и подарки от игры."},

    // The table: the connection banner and the chat panel.
    {"table/connection_lost", "Connection lost", "Соединение потеряно"},
    {"table/connection_restored", "Connected", "Соединение восстановлено"},
    {"chat/tab_stickers", "Stickers", "Стикеры"},
    {"chat/tab_phrases", "Phrases", "Фразы"},
    {"chat/no_stickers", "No stickers yet", "Стикеров пока нет"},

    // Screens of features this build does not have yet.
    {"placeholder/notice", "This part of the game is coming in a later build.",
     "Этот раздел игры появится в следующей версии."},
    {"placeholder/back_to_lobby", "Back to the lobby", "Вернуться в лобби"},
    {"placeholder/close", "Close", "Закрыть"},
    {"placeholder/shop", "Shop", "Магазин"},
    {"placeholder/collection", "Collection", "Коллекция"},
    {"placeholder/inventory", "Inventory", "Инвентарь"},
    {"placeholder/daily_missions", "Daily missions", "Ежедневные задания"},
    {"placeholder/friends", "Friends", "Друзья"},
    {"placeholder/mail", "Mail", "Почта"},
    {"placeholder/tournaments", "Tournaments", "Турниры"},
    {"placeholder/quick_game", "Quick game", "Быстрая игра"},
    {"placeholder/profile", "Profile", "Профиль"},
    {"placeholder/settings", "Settings", "Настройки"},
    {"placeholder/free_rewards", "Free rewards", "Бесплатные награды"},
    {"placeholder/vip", "VIP", "VIP"},
    {"placeholder/private_game", "Private game", "Игра с друзьями"},
    {"placeholder/daily_chest", "Daily chest", "Ежедневный сундук"},
    {"placeholder/wheel", "Wheel of fortune", "Колесо фортуны"},
};

}  // namespace

// The span and the string views in its rows refer to static data, so they stay valid for the life
// of the program. LocalizationManager reads it when its table is first built and again on each
// Reset, copying the texts into its own strings. Merged JSON therefore changes those copies and
// leaves these rows intact.
std::span<const TermRow> BuiltInTerms() {
  return kTerms;
}

}  // namespace core::detail
