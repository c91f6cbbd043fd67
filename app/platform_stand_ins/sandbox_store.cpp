/*
 * Plays the platform store on the desktop, from the product list to the delivered receipt.
 * Initialize fills the catalogue, reports to the listener and delivers what is still pending.
 * InitiatePurchase asks through the confirm callback, and a Buy is stored in pending_, written to
 * the file and passed to Deliver. Deliver hands the listener a product with a receipt and forgets
 * the purchase only on Complete. The dialog is one such confirm callback; it reports a single
 * choice, even when it is destroyed unanswered.
 */
#include "platform_stand_ins/sandbox_store.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/settings/client_info.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace app::stand_ins {
namespace {

constexpr const char* kPendingKey = "SandboxStorePending";

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kStore);
}

QString T(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

std::string RandomHex(std::size_t digits) {
  // Seeded once per process and shared by all calls, so successive ids continue one random
  // sequence.
  static std::mt19937_64 generator{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < digits; ++i) text += hex[generator() % 16];
  return text;
}

// The confirm dialog: a card in the kit's look over a dimmed window, three buttons.
class SandboxDialog final : public QWidget {
 public:
  SandboxDialog(QWidget* window, const std::string& product, const std::string& price,
                std::function<void(SandboxChoice)> done)
      : QWidget(window), done_(std::move(done)) {
    setObjectName("SandboxStoreDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    title_ = new kit::ui::TextLabel(T("sandbox_store/title"), kit::ui::TextStyle::Title, this);
    title_->SetAlignment(Qt::AlignCenter);
    const auto message =
        core::TryFormatComposite(core::LocalizationManager::GetTranslation("sandbox_store/message"),
                                 std::vector<std::string>{product, price});
    // If the translated pattern cannot be filled in, the dialog still names the product, without
    // its price.
    message_ = new kit::ui::TextLabel(QString::fromStdString(message.value_or(product)),
                                      kit::ui::TextStyle::Body, this);
    message_->SetAlignment(Qt::AlignCenter);
    message_->SetWordWrap(true);
    buy_ = Button(kit::ui::ButtonKind::Green, "sandbox_store/buy", "SandboxStoreBuy",
                  SandboxChoice::Buy);
    cancel_ = Button(kit::ui::ButtonKind::White, "sandbox_store/cancel", "SandboxStoreCancel",
                     SandboxChoice::Cancel);
    fail_ = Button(kit::ui::ButtonKind::Red, "sandbox_store/fail", "SandboxStoreFail",
                   SandboxChoice::Fail);
    // The labels and buttons must exist by now, because the resize that follows lays them out
    // through their pointers.
    setGeometry(window->rect());
    show();
    raise();
  }
  // Covers a dialog that goes away without a click, for example with its parent window: the caller
  // still gets an answer. After a click done_ is empty and this does nothing.
  ~SandboxDialog() override { Finish(SandboxChoice::Cancel); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const double u = kit::ui::UnitOf(this);
    const QRect card = Card();
    title_->setGeometry(card.left(), card.top() + static_cast<int>(24 * u), card.width(),
                        static_cast<int>(44 * u));
    message_->setGeometry(card.left() + static_cast<int>(28 * u),
                          card.top() + static_cast<int>(76 * u),
                          card.width() - static_cast<int>(56 * u), static_cast<int>(80 * u));
    // Three buttons share the card with four gaps of 24 units. With a card 620 wide and u = 1,
    // each is (620 - 96) / 3 = 174 wide, and they start 24, 222 and 420 from the card's left edge.
    const int w = static_cast<int>((card.width() - 4 * 24 * u) / 3);
    const int y = card.bottom() - static_cast<int>((24 + 60) * u);
    int x = card.left() + static_cast<int>(24 * u);
    // This order sets the places from left to right: fail, cancel, buy.
    for (auto* b : {fail_, cancel_, buy_}) {
      b->setGeometry(x, y, w, static_cast<int>(60 * u));
      x += w + static_cast<int>(24 * u);
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 140));
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    const QRectF card = Card();
    kit::ui::PaintSoftShadow(p, card, kit::ui::kRadiusL * u, 12 * u, 4 * u, palette.shadow);
    p.setPen(QPen(palette.outline, 1.5 * u));
    p.setBrush(palette.surface);
    p.drawRoundedRect(card, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  }

 private:
  QRect Card() const {
    const double u = kit::ui::UnitOf(this);
    // Narrow windows get 90 percent of their width, wide ones a fixed card: at u = 1 a window of
    // 600 gives 540, and one of 1000 gives 620 with 190 left on each side.
    const int w = static_cast<int>(std::min(width() * 0.9, 620 * u));
    const int h = static_cast<int>(260 * u);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
  }
  kit::ui::GameButton* Button(kit::ui::ButtonKind kind, const char* term, const char* name,
                              SandboxChoice choice) {
    auto* button = new kit::ui::GameButton(kind, T(term), this);
    button->setObjectName(name);
    // The choice is reported before closing, so that the destructor's Cancel finds nothing left to
    // call.
    connect(button, &QPushButton::clicked, this, [this, choice] {
      Finish(choice);
      close();
    });
    return button;
  }
  void Finish(SandboxChoice choice) {
    // Emptying done_ before the call makes the first choice the only one, even if the callback
    // leads back here or a second click arrives.
    if (auto done = std::exchange(done_, {})) done(choice);
  }

  std::function<void(SandboxChoice)> done_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* message_;
  kit::ui::GameButton* buy_;
  kit::ui::GameButton* cancel_;
  kit::ui::GameButton* fail_;
};

}  // namespace

SandboxConfirm DialogSandboxConfirm() {
  return [](const std::string& product, const std::string& price,
            std::function<void(SandboxChoice)> done) {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr && !QApplication::topLevelWidgets().isEmpty()) {
      window = QApplication::topLevelWidgets().front();
    }
    // With no window to ask in, the answer is Cancel at once. The store waits for an answer before
    // it accepts another purchase, so returning silently would block it.
    if (window == nullptr) {
      done(SandboxChoice::Cancel);
      return;
    }
    // Not leaked: the window owns the dialog as its parent, and closing it deletes it earlier.
    new SandboxDialog(window, product, price, std::move(done));
  };
}

std::string SandboxReceipt(const std::string& order_id, const std::string& product_id,
                           const std::string& token) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["orderId"] = order_id;
  payload["productId"] = product_id;
  payload["purchaseToken"] = token;
  payload["signature"] =
      core::ClientInfo::GetMD5("sandbox:" + order_id + ":" + product_id + ":" + token);
  nlohmann::ordered_json receipt = nlohmann::ordered_json::object();
  receipt["Store"] = "gp";
  // The payload goes in as text, not as a nested object, so a reader parses twice. For order A,
  // product gems and token T the signature hashes "sandbox:A:gems:T".
  receipt["Payload"] = payload.dump();
  receipt["TransactionID"] = order_id;
  return receipt.dump();
}

SandboxStore::SandboxStore(std::filesystem::path pending_file, SandboxConfirm confirm,
                           std::function<std::string(const std::string&)> price_of)
    : confirm_(std::move(confirm)), price_of_(std::move(price_of)) {
  // Without a path file_ stays null, and Load and Write then return at once.
  if (!pending_file.empty()) file_ = std::make_unique<engine::Preferences>(pending_file);
  Load();
}

SandboxStore::~SandboxStore() = default;

void SandboxStore::Load() {
  if (!file_) return;
  const auto list = nlohmann::json::parse(file_->GetString(kPendingKey), nullptr, false);
  // Text that does not parse is no array either, so damaged contents start the store with no
  // pending purchases.
  if (!list.is_array()) return;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    Purchase purchase{item.value("order", ""), item.value("product", ""), item.value("token", "")};
    // Deliver removes purchases by order id, so an entry without one is not taken over.
    if (!purchase.order_id.empty()) pending_.push_back(std::move(purchase));
  }
}

void SandboxStore::Write() {
  if (!file_) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : pending_) {
    list.push_back({{"order", p.order_id}, {"product", p.product_id}, {"token", p.token}});
  }
  // The whole list is rewritten each time, which is how completed purchases leave the file.
  file_->SetString(kPendingKey, list.dump());
  file_->Save();
}

void SandboxStore::Initialize(std::vector<store::StoreProductDefinition> products,
                              std::weak_ptr<store::IStoreListener> listener) {
  listener_ = listener;
  products_.clear();
  for (const auto& definition : products) {
    std::string price = price_of_ ? price_of_(definition.id) : std::string();
    if (price.empty()) price = "$4.99";
    products_[definition.id] = store::StoreProduct{definition.id, true, price, ""};
  }
  auto l = listener_.lock();
  if (!l) return;
  if (products_.empty()) {
    l->OnInitializeFailed(store::InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // The listener learns of the controller before any purchase reaches it. shared_from_this needs
  // the store to be owned by a shared_ptr.
  l->OnInitialized(shared_from_this());
  // Purchases bought before and never consumed are delivered again.
  const auto pending = pending_;
  // Walks a copy, because Deliver erases from pending_ on Complete and would invalidate a loop
  // over the member itself.
  for (const auto& purchase : pending) Deliver(purchase);
}

std::optional<store::StoreProduct> SandboxStore::Product(const std::string& id) const {
  const auto it = products_.find(id);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

void SandboxStore::InitiatePurchase(const std::string& id) {
  auto listener = listener_.lock();
  const auto product = Product(id);
  if (!listener || !product) return;
  // One question at a time: a second request fails while the first is unanswered, whichever
  // product it names.
  if (asking_) {
    listener->OnPurchaseFailed(*product, store::PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  // Set before confirm_ runs, since the answer may come inside that call. Setting it afterwards
  // would overwrite the reset and refuse each later purchase.
  asking_ = true;
  // The callback captures this but may outlive the store. The weak pointer expires with alive_,
  // and the answer is then dropped.
  std::weak_ptr<int> alive = alive_;
  confirm_(id, product->localized_price, [this, alive, id](SandboxChoice choice) {
    if (alive.expired()) return;
    asking_ = false;
    // Looked up again because the listener may have gone, or Initialize may have replaced the
    // catalogue, while the question was open.
    auto listener = listener_.lock();
    const auto product = Product(id);
    if (!listener || !product) return;
    switch (choice) {
      case SandboxChoice::Buy: {
        Purchase purchase{"SANDBOX." + RandomHex(16), id, RandomHex(32)};
        pending_.push_back(purchase);
        // Saved before delivery, so a client that stops in between delivers the purchase at the
        // next initialisation.
        Write();
        Log().Info("Sandbox purchase of {} confirmed", id);
        Deliver(purchase);
        break;
      }
      case SandboxChoice::Cancel:
        listener->OnPurchaseFailed(*product, store::PurchaseFailureReason::UserCancelled);
        break;
      case SandboxChoice::Fail:
        listener->OnPurchaseFailed(*product, store::PurchaseFailureReason::PaymentDeclined);
        break;
    }
  });
}

// The argument must not refer to an element of pending_: the erase below shifts elements while
// still comparing with purchase.order_id. Both callers pass a separate copy.
void SandboxStore::Deliver(const Purchase& purchase) {
  auto listener = listener_.lock();
  if (!listener) return;
  // A pending purchase may name a product that is no longer in the catalogue; it is still
  // delivered, with an empty price.
  store::StoreProduct product = products_.count(purchase.product_id)
                                    ? products_[purchase.product_id]
                                    : store::StoreProduct{purchase.product_id, true, "", ""};
  product.receipt = SandboxReceipt(purchase.order_id, purchase.product_id, purchase.token);
  // Any other answer leaves the purchase in pending_ and in the file for a later Initialize.
  if (listener->ProcessPurchase(product) != store::PurchaseProcessingResult::Complete) return;
  std::erase_if(pending_, [&](const Purchase& p) { return p.order_id == purchase.order_id; });
  Write();
}

std::map<std::string, std::string> SandboxStore::Pending() const {
  std::map<std::string, std::string> pending;
  for (const auto& p : pending_) pending[p.order_id] = p.product_id;
  return pending;
}

}  // namespace app::stand_ins
