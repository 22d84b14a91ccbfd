/*
 * Simulates an ad network with delayed calls on the engine's clock. A load takes the next outcome
 * from its unit's fill list and marks the unit ready; a show uses that up, fills playing_ and
 * schedules the close control, the countdown and the end. Those calls carry the play's id and do
 * nothing once playId_ has moved on. Close ends the play and reports it hidden from a further
 * delayed call. Initialize has to finish before interstitial or rewarded loads are accepted.
 */
#include "game/plugins/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace vantor::plugin {

namespace {
constexpr double kBannerLoadDelay = 0.5;
constexpr double kBannerRetry = 30.0;  // a banner that found nothing tries again, as real ones refresh
}  // namespace

// Only an interstitial's text goes empty with the close control; a rewarded video keeps counting
// towards its reward, since it can be closed before that.
std::string LocalAdNetwork::Playback::CountdownText() const {
  if (kind == AdKind::Rewarded) return rewarded ? "Reward received" : engine::Concat("Reward in ", secondsLeft);
  return closeVisible ? std::string() : engine::Concat("Skip in ", secondsLeft);
}

// The units point into this object's own settings_, so copying or moving the object would leave
// them pointing into the old one.
LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, bool headless)
    : settings_(std::move(settings)), headless_(headless) {
  interstitial_.id = settings_.interstitialUnitId;
  interstitial_.settings = &settings_.interstitial;
  rewarded_.id = settings_.rewardedUnitId;
  rewarded_.settings = &settings_.rewarded;
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Initialize() {
  if (initializing_ || initialized_) return;
  initializing_ = true;
  After(settings_.initDelay, [this] {
    initializing_ = false;
    initialized_ = true;
    if (listener_) listener_->OnSdkInitialized();
  });
}

// --- banner ---

void LocalAdNetwork::CreateBanner(const std::string& unitId) {
  if (bannerCreated_) return;
  bannerUnit_ = unitId;
  bannerCreated_ = true;
  LoadBanner();
}

// Each attempt takes one entry of the banner's fill list; past its end a default FillOutcome
// decides. ShowFailure counts as a fill, since a banner has no separate show step to fail. After a
// failure the cycle starts over: a banner created at 0 s that fails at 0.5 s tries again at 30.5 s
// and has its answer at 31 s.
void LocalAdNetwork::LoadBanner() {
  After(kBannerLoadDelay, [this] {
    FillOutcome outcome;
    if (bannerFillCursor_ < settings_.bannerFill.size()) outcome = settings_.bannerFill[bannerFillCursor_++];
    if (outcome.kind == FillOutcome::Kind::Fill || outcome.kind == FillOutcome::Kind::ShowFailure) {
      bannerLoaded_ = true;
      Changed();
      if (listener_) listener_->OnBannerLoaded();
      return;
    }
    if (listener_) listener_->OnBannerLoadFailed({outcome.code, "no banner"});
    After(kBannerRetry, [this] { LoadBanner(); });
  });
}

void LocalAdNetwork::ShowBanner(const std::string& /*unitId*/) {
  if (!bannerCreated_) return;
  // Only records the wish; BannerVisible turns true once the load has succeeded as well, in
  // whichever order the two happen.
  bannerWanted_ = true;
  Changed();
}

void LocalAdNetwork::HideBanner(const std::string& /*unitId*/) {
  bannerWanted_ = false;
  Changed();
}

// --- interstitial and rewarded units ---

const LocalAdNetwork::Unit* LocalAdNetwork::Find(const std::string& unitId, AdKind kind) const {
  const Unit& unit = kind == AdKind::Interstitial ? interstitial_ : rewarded_;
  return unit.id == unitId ? &unit : nullptr;
}

void LocalAdNetwork::LoadInterstitial(const std::string& unitId) {
  if (Find(unitId, AdKind::Interstitial)) Load(interstitial_, AdKind::Interstitial);
  else engine::Log::Warning("LocalAdNetwork: unknown interstitial unit \"", unitId, "\"");
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unitId) {
  if (Find(unitId, AdKind::Rewarded)) Load(rewarded_, AdKind::Rewarded);
  else engine::Log::Warning("LocalAdNetwork: unknown rewarded unit \"", unitId, "\"");
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& unitId) const {
  const Unit* unit = Find(unitId, AdKind::Interstitial);
  return unit && unit->ready;
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& unitId) const {
  const Unit* unit = Find(unitId, AdKind::Rewarded);
  return unit && unit->ready;
}

void LocalAdNetwork::ShowInterstitial(const std::string& unitId) {
  if (Find(unitId, AdKind::Interstitial)) Show(interstitial_, AdKind::Interstitial);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& unitId) {
  if (Find(unitId, AdKind::Rewarded)) Show(rewarded_, AdKind::Rewarded);
}

// A load that is turned away sends no event, so a caller must not wait for one. The delayed call
// may hold the unit by reference because both units are members of this object.
void LocalAdNetwork::Load(Unit& unit, AdKind kind) {
  if (!initialized_ || unit.loading || unit.ready) return;  // a load already running or done stands
  unit.loading = true;
  After(unit.settings->loadDelay, [this, &unit, kind] {
    // Cleared before the listener is told, so it can start a new load from its failure handler.
    unit.loading = false;
    FillOutcome outcome;
    if (unit.fillCursor < unit.settings->fill.size()) outcome = unit.settings->fill[unit.fillCursor++];
    if (outcome.kind == FillOutcome::Kind::NoFill || outcome.kind == FillOutcome::Kind::LoadError) {
      const AdError error{outcome.code, outcome.kind == FillOutcome::Kind::NoFill ? "no fill" : "load error"};
      if (!listener_) return;
      if (kind == AdKind::Interstitial) listener_->OnInterstitialLoadFailed(error);
      else listener_->OnRewardedLoadFailed(error);
      return;
    }
    unit.ready = true;
    unit.showFailure.reset();
    // The unit counts as ready although its show is bound to fail; Show reports this code then.
    if (outcome.kind == FillOutcome::Kind::ShowFailure) unit.showFailure = outcome.code;
    if (!listener_) return;
    if (kind == AdKind::Interstitial) listener_->OnInterstitialLoaded();
    else listener_->OnRewardedLoaded();
  });
}

void LocalAdNetwork::Show(Unit& unit, AdKind kind) {
  // Refusals go through a delayed call too, so the caller has returned before it hears of the
  // failure.
  auto fail = [this, kind](int code, const char* message) {
    After(0, [this, kind, code, message] {
      if (!listener_) return;
      if (kind == AdKind::Interstitial) listener_->OnInterstitialDisplayFailed({code, message});
      else listener_->OnRewardedDisplayFailed({code, message});
    });
  };
  // Checked before the unit is touched, so an ad refused because another is playing stays loaded.
  if (playing_) return fail(kBusyCode, "another ad is showing");
  if (!unit.ready) return fail(kNotReadyCode, "nothing loaded");
  // Used up even when the show fails below, so another show needs a new load.
  unit.ready = false;
  if (unit.showFailure) {
    const int code = *unit.showFailure;
    unit.showFailure.reset();
    return fail(code, "the ad could not be shown");
  }
  const LocalAdUnitSettings& s = *unit.settings;
  Playback play;
  play.kind = kind;
  if (!settings_.pictures.empty()) play.picture = settings_.pictures[pictureCursor_++ % settings_.pictures.size()];
  // A rewarded video counts down to its end, an interstitial to its close control. With length 30
  // and closeAfter 5 they start at 30 and 5; fractions round up, so 4.5 starts at 5.
  const double target = kind == AdKind::Rewarded ? s.length : std::min(s.closeAfter, s.length);
  play.secondsLeft = static_cast<int>(std::ceil(target));
  play.closeVisible = target <= 0 && kind == AdKind::Interstitial;
  playing_ = play;
  elapsed_ = 0;
  const uint64_t id = ++playId_;
  Changed();
  After(0, [this, kind] {
    if (!listener_) return;
    if (kind == AdKind::Interstitial) listener_->OnInterstitialDisplayed();
    else listener_->OnRewardedDisplayed();
  });
  // Capped at the length, so the control appears by the end of the ad at the latest. A rewarded
  // video of 30 s with closeAfter 5 can be closed from 5 s on, unpaid.
  After(std::min(s.closeAfter, s.length), [this, id] {
    if (!playing_ || playId_ != id) return;
    playing_->closeVisible = true;
    Changed();
    ApplyHeadlessPolicy(id);
  });
  After(s.length, [this, id] { End(id); });
  if (play.secondsLeft > 0) After(1.0, [this, id] { Tick(id); });
}

// Counts whole seconds and reschedules itself until zero: from 3 it shows 2, 1 and 0 after 1, 2
// and 3 s. It drives the text alone; the close control and the reward have their own delayed
// calls.
void LocalAdNetwork::Tick(uint64_t playId) {
  if (!playing_ || playId_ != playId) return;
  elapsed_ += 1.0;
  if (playing_->secondsLeft > 0) --playing_->secondsLeft;
  Changed();
  if (playing_->secondsLeft > 0) After(1.0, [this, playId] { Tick(playId); });
}

// The ad has played its whole length: a rewarded video pays now.
void LocalAdNetwork::End(uint64_t playId) {
  if (!playing_ || playId_ != playId) return;
  if (playing_->kind == AdKind::Rewarded && !playing_->rewarded) {
    playing_->rewarded = true;
    playing_->secondsLeft = 0;
    Changed();
    if (listener_) listener_->OnRewardReceived(settings_.rewardAmount);
  }
  if (!playing_ || playId_ != playId) return;  // the listener closed it
  const HeadlessPolicy policy =
      playing_->kind == AdKind::Rewarded ? settings_.headlessRewarded : settings_.headlessInterstitial;
  // Watch closes the ad after its full length, so a rewarded video has paid by then. Without a
  // policy in force the ad stays until Close is called.
  if ((headless_ || settings_.policyEverywhere) && policy == HeadlessPolicy::Watch)
    After(0, [this, playId] {
      if (playing_ && playId_ == playId) Close();
    });
}

// Called when the close control appears. The Close policy ends the ad at that point, so a rewarded
// video with closeAfter 5 and length 30 closes without a reward.
void LocalAdNetwork::ApplyHeadlessPolicy(uint64_t playId) {
  if (!headless_ && !settings_.policyEverywhere) return;
  const HeadlessPolicy policy =
      playing_->kind == AdKind::Rewarded ? settings_.headlessRewarded : settings_.headlessInterstitial;
  if (policy == HeadlessPolicy::Close)
    After(0, [this, playId] {
      if (playing_ && playId_ == playId) Close();
    });
}

bool LocalAdNetwork::Close() {
  if (!playing_ || !playing_->closeVisible) return false;
  const AdKind kind = playing_->kind;
  // The play is gone before the hidden event goes out, so a listener that shows another ad from
  // its handler is not refused as busy.
  playing_.reset();
  ++playId_;  // the ended play's delayed calls find nothing to do
  Changed();
  After(0, [this, kind] {
    if (!listener_) return;
    if (kind == AdKind::Interstitial) listener_->OnInterstitialHidden();
    else listener_->OnRewardedHidden();
  });
  return true;
}

bool LocalAdNetwork::OnEscClick() {
  if (!playing_) return false;
  Close();
  return true;
}

}  // namespace vantor::plugin
