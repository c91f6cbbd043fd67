// The scenes "Collection Box" and "Collection Main" over the project container, alone: the
// season's data reply fills the box, whose picture and the sets' previews load through the
// project's asset system (painted until they come); a tap on the box opens the bone sets and
// the back key returns to the box. Screenshots of the whole window.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "collections/api/legacy_collections.h"
#include "collections/ui/box/bone_sets_widget.h"
#include "collections/ui/box/collection_box_widget.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/preferences.h"
#include "kit/testing/fake_asset_system.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "ostrin/operation_response.h"
#include "ostrin/value.h"
#include "root/collection_box_scenes.h"
#include "scene_test_client.h"
#include "table/api/rules.h"
#include "wire/messaging/response_cache.h"

namespace app {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Keys go in as bytes, so they must lie in 0 to 255; 256 would wrap to 0.
void Put(OstrinHashtable& table, int key, Value value) {
  table.Add(Value::Byte(static_cast<std::uint8_t>(key)), std::move(value));
}

// Wraps a table as a value so that it can be nested in another table or array. Callers move their
// table in and must not use it afterwards.
Value Table(OstrinHashtable table) {
  return Value(std::make_shared<OstrinHashtable>(std::move(table)));
}

// One complete set of two bones, as the server writes it.
Value SetRecord() {
  ostrin::ObjectArray bones;
  // The bones differ only under keys 0 and 3: the first carries 0 and 7, the second 1 and 8.
  for (int i = 0; i < 2; ++i) {
    OstrinHashtable bone;
    Put(bone, 0, Value::Byte(static_cast<std::uint8_t>(i)));
    Put(bone, 1, Value::Int(0));
    Put(bone, 2, Value::Bool(true));
    Put(bone, 3, Value::Short(static_cast<std::int16_t>(i + 7)));
    bones.push_back(Table(std::move(bone)));
  }
  OstrinHashtable set;
  Put(set, 0, Value::Array(std::move(bones)));
  // The same address must be given to Deliver later, since the preview appears only once this load
  // succeeds.
  Put(set, 1, Value(std::string("Sets/preview_1")));
  Put(set, 2, Value(std::string("Tiles/marble")));
  Put(set, 3, Value::Byte(2));
  Put(set, 4, Value::Array({}));
  Put(set, 5, Value(std::string("bone_sets/set_marble")));
  Put(set, 6, Value::Int(1));
  Put(set, 7, Value::Bool(false));
  Put(set, 8, Value(std::string("Piles/pile_1")));
  return Table(std::move(set));
}

// Encodes a plain picture as PNG in memory, with no file involved. The result is encoded bytes
// rather than pixels, because the codec bound in Client is the real one and has to decode them.
std::string PictureBytes(QColor colour) {
  QImage image(160, 120, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The project container and window with the box scenes alone. The lambda captures the fake asset
// system by value as a shared pointer, so the container and the test hold the same object: the
// scenes request loads from it and the test completes them through Deliver.
struct Client : testing::SceneTestClient {
  explicit Client(std::shared_ptr<kit::testing::FakeAssetSystem> assets)
      : SceneTestClient(
            {.name = "collection_box_scenes",
             .first_bindings =
                 [assets](engine::Container& c) {
                   c.BindInstance<kit::IRemoteAssetSystem>(assets);
                   c.BindInstance<kit::IImageCodec>(std::make_shared<kit::ui::QtImageCodec>());
                   // The lobby's shared models these scenes use.
                   c.BindInterfacesAndSelfTo<game::Rules, game::IRules, game::IRulesReactive>()
                       .AsSingle();
                   c.BindInterfacesAndSelfTo<collections::legacy::Collections>().AsSingle();
                 },
             .scenes =
                 [](root::EngineHost& host, core::StartupOptions& startup) {
                   root::RegisterCollectionBoxScenes(host.Registry(), startup);
                   // These two names are registered with an empty definition, unlike the box
                   // scenes above, which get their real registration.
                   host.Registry().Register("Rules_Popup", {});
                   host.Registry().Register("Collection", {});
                 }}) {}
  // Walks all descendants of the window and returns the first whose dynamic type is T or derives
  // from it, or null if there is none. The dynamic_cast goes by the C++ type, so T needs no Qt
  // meta-object of its own. Hidden widgets are found too.
  template <class T>
  T* FindTyped() {
    for (QWidget* widget : host.Window().findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    }
    return nullptr;
  }
  // Hands a finished response straight to the response cache, so no server or connection takes
  // part. The test calls it once the box is active and then runs frames before reading the
  // widgets.
  void Reply() {
    OstrinHashtable box;
    Put(box, 0, Value(std::string("Boxes/box_s4")));
    // A fraction of one: 0.75 is read back from the widget as "75%".
    Put(box, 1, Value::Double(0.75));
    Put(box, 2, Value::Array({}));
    Put(box, 3, Value::Int(3600));
    OstrinHashtable reply;
    Put(reply, 0, Table(std::move(box)));
    // One record in the array, which is why the test expects exactly one set.
    Put(reply, 1, Value::Array({SetRecord()}));
    ostrin::OperationResponse response;
    response.operation_code = 49;
    response.parameters = std::make_shared<OstrinHashtable>(std::move(reply));
    // The container gives out the interface, while the response is fed in through the concrete
    // class, so a downcast is needed. It yields null if another implementation is bound; the
    // assertion then leaves this function only, not the calling test.
    auto cache = std::dynamic_pointer_cast<core::ServerResponseCache>(
        Project().Resolve<core::IResponseCache>());
    ASSERT_NE(cache, nullptr);
    cache->OnResponse(response);
  }
  // Advancing the clock runs the engine's side; processEvents then delivers what Qt has queued
  // meanwhile, so checks that follow see both.
  void Frames(double seconds) {
    clock.Advance(engine::Seconds(seconds));
    QCoreApplication::processEvents();
  }
  void Shoot(const std::string& name) {
    const auto& size = kit::ui::testing::ScreenSizes()[0];
    kit::ui::testing::SaveScreenshot(kit::ui::testing::Render(host.Window(), size), name,
                                     size.name);
  }
};

// Completes the load of the address with a picture; false when it was never asked for.
bool Deliver(kit::testing::FakeAssetSystem& assets, const std::string& address, QColor colour) {
  // The fake's two lists run in parallel: the address at index 2 of loads belongs to handles[2].
  // If an address was requested twice, only its first load is completed.
  const auto at = std::find(assets.loads.begin(), assets.loads.end(), address);
  if (at == assets.loads.end()) return false;
  assets.handles[static_cast<std::size_t>(at - assets.loads.begin())]->Succeed(
      std::make_shared<const std::string>(PictureBytes(colour)));
  return true;
}

TEST(CollectionBoxScenes, TheBoxAndItsSetsShowTheirPicturesAndLeadToEachOther) {
  auto assets = std::make_shared<kit::testing::FakeAssetSystem>();
  Client client(assets);
  // The rules were shown on an earlier visit.
  client.Project().Resolve<engine::Preferences>()->SetInt(
      core::PersistentStorageKeys::CollectionBox_DidShowInfo, 1);
  client.host.Window().resize(1280, 720);
  client.Controller().LoadAndActivate("Collection Box");
  client.Frames(0.5);
  ASSERT_TRUE(client.Controller().IsActive("Collection Box"));
  // Until this reply the box has no season data, so the progress text and the picture's address
  // both come from here.
  client.Reply();
  client.Frames(1.0);

  auto* box = client.FindTyped<collections::ui::CollectionBoxWidget>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ProgressText(), "75%");
  EXPECT_FALSE(box->ShowsBoxPicture()) << "painted while the picture is on its way";
  client.Shoot("scene_collection_box_painted");
  // Deliver is true only if the address was requested, so this also proves that the box asked for
  // the picture named in the reply.
  ASSERT_TRUE(Deliver(*assets, "Boxes/box_s4", QColor(180, 60, 200)));
  // No frame runs between the delivery and this check: the picture must be in place by the time
  // Succeed returns. The preview below is held to the same.
  EXPECT_TRUE(box->ShowsBoxPicture());
  client.Shoot("scene_collection_box_picture");

  QTest::mouseClick(box->BoxButton(), Qt::LeftButton);
  client.Frames(1.0);
  ASSERT_TRUE(client.Controller().IsActive("Collection Main"));
  auto* sets = client.FindTyped<collections::ui::BoneSetsWidget>();
  ASSERT_NE(sets, nullptr);
  ASSERT_EQ(sets->Sets().size(), 1u);
  // Gives the opened screen further time, so that the preview's load has been requested before
  // Deliver looks for it.
  client.Frames(0.5);
  EXPECT_FALSE(sets->ShowsPreview(0));
  ASSERT_TRUE(Deliver(*assets, "Sets/preview_1", QColor(40, 200, 220)));
  EXPECT_TRUE(sets->ShowsPreview(0));
  client.Shoot("scene_collection_bone_sets");

  // The press goes in through the host's input, and the frames after it carry out the transition.
  // Both scenes are checked, since the bone sets must be left and not merely covered by the box.
  client.host.Input().PressBack();
  client.Frames(1.0);
  EXPECT_TRUE(client.Controller().IsActive("Collection Box"));
  EXPECT_FALSE(client.Controller().IsActive("Collection Main"));
}

}  // namespace
}  // namespace app
