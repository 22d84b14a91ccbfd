// Popup messages: creation and pooling, the sizing rules, closing and its callbacks, taps,
// the ticket-cost bubble and font changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/text/TextLayout.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/StringTable.h"
#include "game/ui/popups/TicketCostNotice.h"

namespace {

using vantor::UIExtension::Button;
using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;
using vantor::UIExtension::TicketCostNotice;
using Type = PopupMessageUtility::MessageType;
using popup_testing::PopupScene;

// Lines broken by hand, so the height does not hang on where a text system wraps.
std::string Lines(int n) {
  // The count is of lines and not of breaks: 3 gives "line\nline\nline". A count below 1 still
  // gives one line.
  std::string s = "line";
  for (int i = 1; i < n; ++i) s += "\nline";
  return s;
}

TEST(PopupMessageUtility, CreateMessagePlacesAPooledInstanceUnderThePopupRoot) {
  PopupScene scene;
  PopupMessageUtility& popups = *scene.popups;
  ASSERT_EQ(PopupMessageUtility::Get(), &popups);
  const struct {
    Type type;
    const engine::NodeTemplate* nodeTemplate;
    // This is how many instances wait in the pool before the first request. The ticket-cost
    // message has none, so its first instance is built when it is asked for.
    size_t readyAtStart;
  } cases[] = {
      {Type::NoButton, &popups.popupMessageTemplate, 1},
      {Type::OneButton, &popups.oneButtonMessageTemplate, 1},
      {Type::TwoButton, &popups.twoButtonMessageTemplate, 1},
      {Type::Notice, &popups.noticeMessageTemplate, 1},
      {Type::TicketCostNotice, &popups.ticketCostNoticeTemplate, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodeTemplate->name);
    EXPECT_EQ(popups.Pool()->WaitingCount(*c.nodeTemplate), c.readyAtStart);
    PopupMessage* message = popups.CreateMessage(c.type);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(popups.CurrentPopup(), message);
    EXPECT_EQ(message->GetNode().Parent(), scene.popUpRoot);
    EXPECT_TRUE(message->GetNode().ActiveInHierarchy());
    EXPECT_EQ(message->Transform().AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(message->Transform().LocalScale(), (engine::Vec2{1, 1}));
    // Nothing waits afterwards in any row: the ready instance was taken, or the one built on
    // demand went straight into use.
    EXPECT_EQ(popups.Pool()->WaitingCount(*c.nodeTemplate), 0u);
    EXPECT_EQ(popups.Pool()->SpawnedCount(*c.nodeTemplate), 1u);
  }
  // Creating a message does not close older ones; a value outside the types makes nothing.
  PopupMessage* last = popups.CurrentPopup();
  // The five types have the values 0 to 4, so 5 and -1 are the nearest values outside on either
  // side.
  EXPECT_EQ(popups.CreateMessage(static_cast<Type>(5)), nullptr);
  EXPECT_EQ(popups.CreateMessage(static_cast<Type>(-1)), nullptr);
  EXPECT_EQ(popups.CurrentPopup(), last);
  // One message per row is still under the root, and the two refused requests added no node.
  EXPECT_EQ(scene.popUpRoot->ChildCount(), 5u);
}

TEST(PopupMessageUtility, WithoutAPopupRootMessagesGoUnderTheService) {
  // The node named "PopUp" exists here too but has no tag, which shows that the name alone does
  // not make it the root.
  PopupScene scene({}, /*tagRoot=*/false);
  PopupMessage* message = scene.popups->CreateMessage(Type::NoButton);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetNode().Parent(), &scene.popups->GetNode());
  // A root given outright (one on another canvas, say) takes the next messages.
  engine::Node elsewhere("OtherCanvasRoot");
  scene.popups->SetPopUpRoot(elsewhere);
  EXPECT_EQ(scene.popups->CreateMessage(Type::OneButton)->GetNode().Parent(), &elsewhere);
  // The message goes back to the pool before the test ends. The local node elsewhere is destroyed
  // before the scene, and would otherwise take a child with it that the pool still counts as
  // spawned.
  scene.popups->Pool()->RecycleAll(scene.popups->oneButtonMessageTemplate);
}

TEST(PopupMessage, BackgroundHeightFollowsTheTextAndButtons) {
  PopupScene scene;
  const struct {
    const char* name;
    Type type;
    int lines;
  } cases[] = {
      {"short text only", Type::NoButton, 1},
      {"long text only", Type::NoButton, 12},
      {"short text, one button", Type::OneButton, 1},
      {"long text, one button", Type::OneButton, 12},
      {"long notice", Type::Notice, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopupMessage& m = *scene.popups->CreateMessage(c.type);
    const bool withButton = c.type != Type::NoButton;
    if (withButton) {
      m.SetupElement(Lines(c.lines), "OK", [] {}, [] {});
    } else {
      m.SetupElement(Lines(c.lines), [] {}, false);
    }
    const float textHeight = m.mainText->Transform().Size().y;
    EXPECT_FLOAT_EQ(m.mainText->Transform().Size().x, m.mainTextMaxWidth);
    EXPECT_FLOAT_EQ(textHeight, m.mainText->PreferredHeight());
    // Expected height: text plus contentPadding, and with a button also the button height plus
    // contentSpacing. The background takes this sum, but never less than defaultMessageHeight.
    float content = textHeight + m.contentPadding;
    if (withButton) {
      Button& b = *m.buttons[0];
      const engine::Vec2 label = b.text->Transform().Size();
      EXPECT_FLOAT_EQ(label.x, m.buttonTextMaxWidth);
      EXPECT_FLOAT_EQ(label.y, b.text->PreferredHeight());
      // A button is its label plus padding in both directions. The label always takes the full
      // buttonTextMaxWidth, even for a text as short as "OK".
      EXPECT_EQ(b.Transform().Size(), label + m.buttonPadding);
      EXPECT_EQ(b.text->GetText(), "OK");
      content += b.Transform().Size().y + m.contentSpacing;
    }
    const float background = m.backgroundImageRect->Size().y;
    EXPECT_FLOAT_EQ(background, std::max(m.defaultMessageHeight, content));
    // One line stays under the minimum and gets the default height, while twelve lines go beyond
    // it. Both sides of the maximum are therefore covered.
    if (c.lines == 1) {
      EXPECT_FLOAT_EQ(background, m.defaultMessageHeight);
    } else {
      EXPECT_GT(background, m.defaultMessageHeight);
    }
    // Disposing puts the instance back in the pool, so the next row of the same type sizes a used
    // message again.
    m.Dispose();
  }
}

TEST(PopupMessage, TwoButtonsTakeTheSizeOfTheHigherOne) {
  PopupScene scene;
  const struct {
    const char* name;
    const char* first;
    const char* second;
    int sizeFrom;  // the button whose own size both end with
  } cases[] = {
      {"second label wraps", "Yes", "Watch a video\nfor a ticket", 1},
      {"first label wraps", "Watch a video\nfor a ticket", "No", 0},
      {"equal heights", "Yes", "No", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopupMessage& m = *scene.popups->CreateMessage(Type::TwoButton);
    m.SetupElement("Quit the game?", c.first, [] {}, c.second, [] {}, [] {});
    // The chosen button's label plus padding is the size expected of both, in width as well as
    // height. With equal heights the first button decides.
    const engine::Vec2 own = m.buttons[static_cast<size_t>(c.sizeFrom)]->text->Transform().Size() + m.buttonPadding;
    EXPECT_EQ(m.buttons[0]->Transform().Size(), own);
    EXPECT_EQ(m.buttons[1]->Transform().Size(), own);
    // Side by side, not overlapping.
    const engine::Rect left = m.buttons[0]->Transform().WorldRect();
    EXPECT_LT(left.x + left.width, m.buttons[1]->Transform().WorldRect().x);
    // The buttons stand side by side, so the button height and the spacing above it count once and
    // not twice.
    const float content = m.mainText->Transform().Size().y + own.y + m.contentSpacing + m.contentPadding;
    EXPECT_FLOAT_EQ(m.backgroundImageRect->Size().y, std::max(m.defaultMessageHeight, content));
    m.Dispose();
  }
}

TEST(PopupMessage, ButtonFormsOnAMessageWithoutThoseButtonsShowTheText) {
  PopupScene scene;
  int closed = 0;
  PopupMessage* none = scene.popups->CreateMessage(Type::NoButton);
  // The one-button form is used on a message that has no buttons. The label and action have
  // nowhere to go, but the text and the close callback are still taken.
  none->SetupElement("No room for a button", "OK", [] {}, [&closed] { ++closed; });
  EXPECT_EQ(none->mainText->GetText(), "No room for a button");
  EXPECT_FLOAT_EQ(none->backgroundImageRect->Size().y, none->defaultMessageHeight);
  PopupMessage* one = scene.popups->CreateMessage(Type::OneButton);
  // The same holds for the two-button form on a message with a single button.
  one->SetupElement("Only one button", "Yes", [] {}, "No", [] {}, [&closed] { ++closed; });
  EXPECT_EQ(one->mainText->GetText(), "Only one button");
  // Each Dispose runs the callback given through the form that did not fit, which makes two in
  // all.
  none->Dispose();
  one->Dispose();
  EXPECT_EQ(closed, 2) << "the close callbacks were kept";
}

TEST(PopupMessage, CloseCallbackRunsOnceAndTheInstanceIsReused) {
  PopupScene scene;
  PopupMessageUtility& popups = *scene.popups;
  // Close reports whether it closed something, so it gives false before the first message.
  EXPECT_FALSE(popups.Close()) << "nothing was ever shown";

  int closed = 0;
  PopupMessage* m = popups.CreateMessage(Type::OneButton);
  m->SetupElement("Saved.", "OK", [] {}, [&closed] { ++closed; });
  m->Dispose();
  // The second call finds the message already closed. It must neither run the callback again nor
  // put the instance into the pool twice, which the waiting count of 1 below confirms.
  m->Dispose();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(m->IsShowing());
  EXPECT_FALSE(m->GetNode().ActiveInHierarchy());
  EXPECT_EQ(popups.Pool()->WaitingCount(popups.oneButtonMessageTemplate), 1u);
  EXPECT_FALSE(popups.Close()) << "the last message was disposed already";

  PopupMessage* again = popups.CreateMessage(Type::OneButton);
  EXPECT_EQ(again, m) << "the pooled instance is taken again";
  // A reused instance needs its callback set again, since the earlier one has already been used
  // up.
  again->SetupElement("Saved again.", "OK", [] {}, [&closed] { ++closed; });
  EXPECT_TRUE(popups.Close());
  EXPECT_EQ(closed, 2);
  // Closing through the service also clears the current message, so the next Close has nothing to
  // do.
  EXPECT_EQ(popups.CurrentPopup(), nullptr);
  EXPECT_FALSE(popups.Close());
  EXPECT_EQ(closed, 2);
}

TEST(PopupMessage, ACloseCallbackMayOpenTheNextMessage) {
  PopupScene scene;
  PopupMessageUtility& popups = *scene.popups;
  int secondClosed = 0;
  PopupMessage* first = popups.CreateMessage(Type::NoButton);
  // The callback runs inside Close, after the instance has gone back to the pool, so the new
  // message is set up on the very object that is being closed.
  first->SetupElement("Loading...", [&] {
    // The pool hands out the instance that was just disposed.
    PopupMessage* next = popups.CreateMessage(Type::NoButton);
    next->SetupElement("Done.", [&secondClosed] { ++secondClosed; }, false);
  });
  EXPECT_TRUE(popups.Close());
  PopupMessage* current = popups.CurrentPopup();
  // The message opened in the callback must still be the current one after the outer Close
  // returns. If Close cleared the current message after the callback instead of before it, this
  // would be null.
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->IsShowing());
  EXPECT_EQ(current->mainText->GetText(), "Done.");
  EXPECT_TRUE(popups.Close());
  // The callback was stored while the first one was still running. If the closing message emptied
  // its callback only after calling it, this one would be lost and the count would stay 0.
  EXPECT_EQ(secondClosed, 1) << "the second message kept its own callback";
}

TEST(PopupMessage, TapsCloseOnlyWhenScreenTouchCloseIsSet) {
  for (bool touchClose : {true, false}) {
    SCOPED_TRACE(touchClose ? "screenTouchClose" : "no screenTouchClose");
    // Each round has its own scene, so a message left open in one cannot take the tap of the
    // other.
    PopupScene scene;
    int closed = 0;
    PopupMessage* m = scene.popups->CreateMessage(Type::NoButton);
    m->SetupElement("Tap to continue", [&closed] { ++closed; }, touchClose);
    // One frame lays the canvas out, since Tap aims at the centre of the node's rectangle.
    scene.te.engine.RunFrames(1);
    scene.Tap(*m->mainText->GetNode().Parent());  // the box itself, no button there
    EXPECT_EQ(closed, touchClose ? 1 : 0);
    EXPECT_EQ(m->IsShowing(), !touchClose);
  }
}

TEST(PopupMessage, AButtonRunsOnlyItsAction) {
  PopupScene scene;
  int yes = 0, no = 0, closed = 0;
  PopupMessage* m = scene.popups->CreateMessage(Type::TwoButton);
  m->SetupElement("Quit?", "Yes", [&yes] { ++yes; }, "No", [&no] { ++no; }, [&closed] { ++closed; });
  scene.te.engine.RunFrames(1);
  scene.Tap(m->buttons[1]->GetNode());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(m->IsShowing()) << "callers close the message themselves";
  // A message set up again has only its new actions.
  m->SetupElement("Again?", "Yes", [&yes] { ++yes; }, "No", {}, {});
  // The second button now has an empty action. Tapping it must do nothing, and the count of 1
  // below comes from the first setup alone.
  scene.Tap(m->buttons[1]->GetNode());
  scene.Tap(m->buttons[0]->GetNode());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 1);
}

TEST(TicketCostNotice, TextIsPreparedAndTheBubbleGrowsWithIt) {
  PopupScene scene;
  PopupMessage* m = scene.popups->CreateMessage(Type::TicketCostNotice);
  ASSERT_NE(m->ticketCostNotice, nullptr);
  TicketCostNotice& notice = *m->ticketCostNotice;
  // Line breaks in the source text are dropped and a semicolon becomes the break. "Costs 2\n
  // tickets" keeps only its space, and the trailing \r\n disappears.
  EXPECT_EQ(TicketCostNotice::PrepareText("Costs 2\n tickets;Go on?\r\n"), "Costs 2 tickets\nGo on?");

  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"short", "2 tickets"},
      {"wider than the bubble", std::string(120, 'w')},
      {"two lines", "This choice costs 2 tickets;You have 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same message is set up three times without being closed, so each text has to replace the
    // size left by the one before.
    m->SetupElement(c.text, {}, true);
    const engine::Vec2 text = notice.text->Transform().Size();
    EXPECT_EQ(notice.text->GetText(), TicketCostNotice::PrepareText(c.text));
    // The text is as wide as it needs to be up to m_TextMaxWidth. The row of 120 letters is there
    // to reach that limit.
    EXPECT_FLOAT_EQ(text.x, std::min(notice.text->PreferredWidth(), notice.m_TextMaxWidth));
    EXPECT_FLOAT_EQ(text.y, notice.text->PreferredHeight());
    // The height is counted from the base size and not from the present one; otherwise the bubble
    // would grow with every setup.
    EXPECT_FLOAT_EQ(notice.m_BubbleImgRect->Size().y, notice.m_BubbleImgBaseSize.y + text.y + notice.textPadding);
  }
  // Shown again, the bubble starts from its base size and place.
  notice.m_MessageBubble->Transform().SetAnchoredPosition({5, 5});
  m->Dispose();
  PopupMessage* again = scene.popups->CreateMessage(Type::TicketCostNotice);
  ASSERT_EQ(again, m);
  // This is read before SetupElement is called again, so taking the instance from the pool is
  // enough to reset the bubble.
  EXPECT_EQ(notice.m_BubbleImgRect->Size(), notice.m_BubbleImgBaseSize);
  EXPECT_EQ(notice.m_MessageBubble->Transform().AnchoredPosition(), notice.m_MessageBubblePosition);
}

TEST(PopupMessageUtility, ChangeFontReachesTheThreePlainTemplatesWaitingOrShown) {
  ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json"));
  Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::JPN; });
  Manager::FontManager fonts;
  // The font is switched before the scene is built. The templates still do not have it until
  // ChangeFont is called on the popup service.
  fonts.ChangeAllFonts();  // no scene roots: only the current font becomes the Japanese one
  const std::string font = Manager::FontManager::FontNameOf(vantor::data::Languages::JPN);

  PopupScene scene;
  PopupMessageUtility& popups = *scene.popups;
  // This takes the only two-button instance out of the pool, so that type is checked while shown
  // and the other two while waiting.
  PopupMessage* shown = popups.CreateMessage(Type::TwoButton);
  PopupMessage* notice = popups.CreateMessage(Type::Notice);
  popups.ChangeFont(fonts);
  // Every text of the shown two-button message and of the waiting no-button one.
  for (engine::ui::Text* text : shown->GetNode().GetComponentsInChildren<engine::ui::Text>(true)) {
    EXPECT_EQ(text->Style().fontName, font);
  }
  // Waiting instances hang under the pool's own node, where they can be found by the names of
  // their templates.
  for (engine::Node* waiting : {popups.Pool()->GetNode().Find("NoButtonMessage"),
                                popups.Pool()->GetNode().Find("OneButtonMessage")}) {
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->GetComponentInChildren<engine::ui::Text>(true)->Style().fontName, font);
  }
  // The notice is not among them; a two-button message built later gets the font too.
  EXPECT_NE(notice->mainText->Style().fontName, font);
  // The first two-button message is still shown, so the pool has to build another from the
  // template. It can only have the new font if the template itself was changed.
  PopupMessage* later = popups.CreateMessage(Type::TwoButton);
  ASSERT_NE(later, shown);
  EXPECT_EQ(later->mainText->Style().fontName, font);
  EXPECT_EQ(later->buttons[1]->text->Style().fontName, font);
  // The language source is shared by all tests in the process, so it is cleared again.
  Manager::StringTable::SetLanguageSource(nullptr);
}

}  // namespace
