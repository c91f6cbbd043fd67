/*
 * Passes bone skins and desk cloths from their providers' reactive values on to the table view.
 * The installer resolves both providers up front and hands the same objects to the presenter.
 */
#include "table/skins/table_skin_presenter.h"

#include <utility>

#include "engine/container.h"

namespace game {

void TableSkinPresenter::Initialize() {
  subscriptions_.Add(bones_->ResourcesReactive().Value().Subscribe(
      [this](const table::BoneSkinPtr& skin) { view_->SetBoneSkin(skin); }));
  subscriptions_.Add(desk_->ResourcesReactive().Value().Subscribe(
      [this](const kit::TexturePtr& cloth) { view_->SetCloth(cloth); }));
}

void InstallTableSkins(engine::Container& container, std::shared_ptr<views::ITableSkinView> view) {
  auto bones = container.TryResolve<table::BoneSkinProvider>();
  auto desk = container.TryResolve<table::DeskSkinProvider>();
  // Both providers are required: if either one is not found, no presenter is bound at all.
  if (!bones || !desk) return;
  container.BindInterfacesTo<TableSkinPresenter>().AsSingle().NonLazy().FromMethod(
      [bones, desk, view](engine::Container&) {
        return std::make_shared<TableSkinPresenter>(bones, desk, view);
      });
}

}  // namespace game
