#pragma once
// The views of the scene "Mail": the list of message cards with its empty notice, and one
// expandable card. Passive: nothing in the client fills the list yet, so the screen has no
// presenter; a card expands and collapses itself when its arrow is pressed. Frame loop only.

#include <string>

namespace kit::mail {

class IMessageItemView {
 public:
  virtual ~IMessageItemView() = default;
  // The card's date line, its title and the text its expansion reveals.
  virtual void SetData(const std::string& text) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  // Collapses an expanded card, expands a collapsed one; the height follows over the
  // animation, from wherever it is.
  virtual void Switch() = 0;
  virtual void Expand() = 0;
  virtual void Collapse() = 0;
  // Stops the height and arrow animations where they are.
  virtual void KillTweens() = 0;
};

class IMessagesView {
 public:
  virtual ~IMessagesView() = default;
  // The notice shown when there is no message.
  virtual void ShowEmptyMessage(bool show) = 0;
};

}  // namespace kit::mail
