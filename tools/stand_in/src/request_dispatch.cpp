// From a decoded payload to its answer: pings, fault rules, the script, then the role's own
// handling; authentication and custom operations, which both roles share.

#include "server_core.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"
#include "stand_in/wire_codec.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "realtime";

// Authentication parameters are secrets: only their count is shown.
std::string Describe(const Request& request) {
  if (request.op == op::kAuthenticate) {
    const Map* params = request.ParamsMap();
    return "op 100 (" + std::to_string(params ? params->size() : 0) + " parameters)";
  }
  return "op " + std::to_string(request.op) + " " + ToString(request.params);
}

}  // namespace

// Decodes and parses the bytes, journals the outcome, then hands the request to HandleRequest. The
// session is looked up by id, and a payload for one that is already gone is dropped without a
// journal entry.
void ServerCore::HandlePayload(SessionId session, std::vector<std::uint8_t> payload) {
  Connection* connection = Find(session);
  if (connection == nullptr) return;
  DecodeLimits limits;
  limits.max_depth = options_.max_depth;
  DecodeResult decoded = Decode(payload, limits);
  // Starts as the decoder's error. ParseRequest gets the same string, so the log, the journal and
  // the reset reason below share one text whichever stage failed.
  std::string error = decoded.error;
  std::optional<Request> request;
  if (decoded.value) request = ParseRequest(*decoded.value, &error);
  if (!request) {
    LogWarning(kChannel, "session " + std::to_string(session) + " sent a bad message: " + error);
    // Bytes that did not decode are journaled with an empty Value; bytes that decoded but did not
    // parse keep their decoded value. The op is 0 because no request exists to take it from.
    Record(JournalKind::kBadInput, *connection, 0, decoded.value.value_or(Value()),
           std::move(payload), error);
    ResetNow(session, "bad message: " + error);
    return;
  }
  // The payload is not moved here, unlike in the branch above, because a script step may still
  // compare the raw bytes.
  Record(JournalKind::kRequest, *connection, request->op, *decoded.value, payload, {});
  if (LogEnabled(LogLevel::kDebug) && request->op != op::kPing) {
    LogDebug(kChannel, "session " + std::to_string(session) + " -> " + Describe(*request));
  }
  // Plug-ins, handlers and script predicates run inside this call. A std::exception from them is
  // logged and ends only this request: the session is not reset here, and answers already handed
  // over are not taken back.
  try {
    HandleRequest(session, *request, payload);
  } catch (const std::exception& e) {
    LogError(kChannel, "handling " + Describe(*request) + " failed: " + e.what());
  }
  // answer_extra_ belongs to the server, not to the request. Clearing it after the try block
  // covers the exception path too, so one request's delay does not carry over to the next.
  answer_extra_ = std::chrono::milliseconds::zero();
}

void ServerCore::HandleRequest(SessionId session, const Request& request,
                               const std::vector<std::uint8_t>& payload) {
  Connection* connection = Find(session);
  const Role role = connection->info.role;
  // Pings are dealt with before faults and the script, so they use up neither a fault rule nor a
  // script step. A silent role gets no pong.
  if (request.op == op::kPing) {
    if (!config_.Silent(role)) SendMessage(session, PongMessage(), op::kPing);
    return;
  }
  if (std::optional<FaultAction> fault = config_.TakeFault(role, request.op)) {
    LogInfo(kChannel, "fault on " + Describe(request));
    // A slow fault only stores a delay and lets the request go on to the script or the default
    // handling. Any other fault takes the place of the answer.
    if (fault->kind == FaultKind::kSlow) {
      answer_extra_ = fault->delay;
    } else {
      ApplyFault(session, *fault);
      return;
    }
  }
  if (config_.ScriptActive()) {
    if (HandleScripted(session, request, payload)) return;
  }
  HandleDefault(session, request);
}

// Checks the request against the next script step and plays that step's answers. True means the
// request is used up, even when it did not match; false sends the caller on to HandleDefault.
bool ServerCore::HandleScripted(SessionId session, const Request& request,
                                const std::vector<std::uint8_t>& payload) {
  const Role role = Find(session)->info.role;
  std::string why;
  std::optional<ScriptStep> step = config_.NextStep(&why);
  const std::string seen = std::string(RoleName(role)) + " " + Describe(request);
  if (!step) {
    if (!config_.ScriptActive()) return false;  // cleared meanwhile: serve normally
    config_.StepFailed("unexpected " + seen + " (" + why + ")");
    return true;
  }
  std::string mismatch;
  // The first failed check gives the message. The op is compared for every step, while role,
  // parameters, payload and predicate count only if the step sets them. The predicate comes last,
  // so it sees only requests that passed the other checks.
  if (step->role && *step->role != role) {
    mismatch = std::string("expected the ") + RoleName(*step->role) + " role";
  } else if (step->op != request.op) {
    mismatch = "expected op " + std::to_string(step->op);
  } else if (step->params && !(*step->params == request.params)) {
    mismatch = "expected parameters " + ToString(*step->params);
  } else if (step->payload && *step->payload != payload) {
    mismatch = "expected payload " + ToHex(*step->payload) + ", got " + ToHex(payload);
  } else if (step->predicate && !step->predicate(request.params)) {
    mismatch = "the step's check refused the parameters";
  }
  // A mismatch sends the client no reply; it is logged and reported to the script through
  // StepFailed.
  if (!mismatch.empty()) {
    const std::string label = step->label.empty() ? "" : " [" + step->label + "]";
    LogWarning(kChannel, "script" + label + ": " + seen + ": " + mismatch);
    config_.StepFailed(seen + label + ": " + mismatch);
    return true;
  }
  config_.StepMatched();
  // Added, not assigned, so a slow fault on the same request still counts: a 200 ms fault and a 50
  // ms step delay each answer by 250 ms.
  answer_extra_ += step->delay;
  for (const Reply& reply : step->answers) {
    Answer(session, reply);
    // A scripted acceptance signs the session in, so later default answers treat it so.
    if (request.op == op::kAuthenticate && reply.op == op::kAuthenticate &&
        reply.return_code == return_code::kOk) {
      SessionInfo& info = Find(session)->info;
      info.authenticated = true;
      if (const Map* params = request.ParamsMap()) {
        info.auth_params = *params;
        const Value* uid = params->Find("uid");
        if (uid != nullptr && uid->IsString()) info.user_id = *uid->AsString();
      }
    }
  }
  if (step->answer_default) HandleDefault(session, request);
  // The session is looked up again because the answers or the default handling may have ended it.
  if (step->then && Find(session) != nullptr) {
    if (step->then->kind == FaultKind::kReset) {
      ResetAfterFlush(session);
    } else {
      ApplyFault(session, *step->then);
    }
  }
  return true;
}

// Order matters here. Authentication is tested first because it is the one operation an
// unauthenticated session may use; the check after it then covers custom, master and game
// operations alike.
void ServerCore::HandleDefault(SessionId session, const Request& request) {
  Connection* connection = Find(session);
  if (connection == nullptr) return;
  if (request.op == op::kAuthenticate) {
    HandleAuthenticate(*connection, request);
    return;
  }
  if (!connection->info.authenticated) {
    Answer(session, Reply::Error(request.op, return_code::kNotAuthenticated,
                                 "Operation needs authentication"));
    return;
  }
  if (!op::IsProtocolOperation(request.op)) {
    HandleCustomOperation(*connection, request);
    return;
  }
  if (connection->info.role == Role::kMaster) {
    HandleMaster(*connection, request);
  } else {
    HandleGame(*connection, request);
  }
}

// Answers sent through here pick up the current request's extra delay, so handlers need not know
// about slow faults or step delays.
void ServerCore::Answer(SessionId session, const Reply& reply) {
  SendReply(session, reply, answer_extra_);
}

void ServerCore::HandleAuthenticate(Connection& connection, const Request& request) {
  SessionInfo& info = connection.info;
  // A repeated attempt is refused before the handler is asked, and the stored user id and
  // parameters stay as they were.
  if (info.authenticated) {
    Answer(info.id, Reply::Error(op::kAuthenticate, return_code::kAlreadyAuth,
                                 "Peer has already been authenticated"));
    return;
  }
  AuthRequest auth;
  auth.session = info.id;
  auth.role = info.role;
  if (const Map* params = request.ParamsMap()) auth.params = *params;
  // Without a configured handler every first attempt is accepted.
  AuthDecision decision = AuthDecision::Accept();
  if (AuthHandler handler = config_.GetAuthHandler()) decision = handler(auth);
  const Value* uid = auth.params.Find("uid");
  // A missing or non-string uid gives an empty user id; that alone does not refuse the session.
  const std::string user_id = uid != nullptr && uid->IsString() ? *uid->AsString() : "";
  if (!decision.accept) {
    LogInfo(kChannel, std::string(RoleName(info.role)) + " session " + std::to_string(info.id) +
                          " refused: " + std::to_string(decision.return_code) + " " +
                          decision.debug_message);
    // The session stays unauthenticated, so a later attempt goes through the handler again.
    Answer(info.id, Reply::Error(op::kAuthenticate, decision.return_code, decision.debug_message));
    return;
  }
  info.authenticated = true;
  info.user_id = user_id;
  info.auth_params = auth.params;
  LogInfo(kChannel, std::string(RoleName(info.role)) + " session " + std::to_string(info.id) +
                        " authenticated, uid " + MaskSecret(user_id) + ", " +
                        std::to_string(auth.params.size()) + " parameters");
  // The session's fields are filled in before this point because FirePushes hands a copy of them
  // to the push makers.
  Answer(info.id, Reply::Ok(op::kAuthenticate));
  FirePushes(info.id, PushTrigger::kAuthenticated);
}

// Offers the operation to the room's plug-in first, then to the configured handler, and answers
// with an error if neither takes it.
void ServerCore::HandleCustomOperation(Connection& connection, const Request& request) {
  // A copy, so the id, role and room used below do not depend on what the plug-in or handler does
  // to the connection.
  const SessionInfo info = connection.info;
  if (info.role == Role::kGame && !info.room.empty()) {
    if (Room* room = FindRoom(info.room)) {
      CustomOperationOutcome outcome =
          room->plugin().OnCustomOperation(*room, info.actor_nr, request.op, request.params);
      if (outcome.kind == CustomOperationOutcome::Kind::kAnswer) {
        Answer(info.id, outcome.answer.ToReply(request.op));
        return;
      }
      // Here the plug-in has taken the operation but wants no reply. Any remaining outcome falls
      // through to the configured handler.
      if (outcome.kind == CustomOperationOutcome::Kind::kNoAnswer) return;
    }
  }
  OperationHandler handler = config_.FindOperation(request.op);
  if (!handler) {
    LogWarning(kChannel, "no handler for custom operation " + std::to_string(request.op));
    const std::int16_t code = info.role == Role::kMaster ? return_code::kNonImplementedLobbyCmd
                                                         : return_code::kNonImplementedRoomCmd;
    Reply reply = Reply::Error(request.op, code, "Operation not implemented");
    reply.params = Map{};
    Answer(info.id, reply);
    return;
  }
  OperationContext context;
  context.session = info.id;
  context.role = info.role;
  context.user_id = info.user_id;
  context.room = info.room;
  context.actor_nr = info.actor_nr;
  context.code = request.op;
  context.sessions = [this] { return SessionsSnapshot(); };
  std::optional<OperationAnswer> answer = handler(context, request.params);
  // An empty optional means the handler chose to send nothing.
  if (answer) Answer(info.id, answer->ToReply(request.op));
}

// Builds and sends the pushes configured for this trigger and the session's role. A push without a
// maker, or whose maker returns nothing, is skipped.
void ServerCore::FirePushes(SessionId session, PushTrigger trigger) {
  Connection* connection = Find(session);
  if (connection == nullptr) return;
  const SessionInfo info = connection->info;
  for (const Push& push : config_.PushesFor(trigger, info.role)) {
    if (!push.make) continue;
    std::optional<OperationAnswer> answer = push.make(info);
    // The request's extra delay is added so a push keeps its distance from the answer: with a 200
    // ms slow fault, a 100 ms push is sent with 300 ms.
    if (answer) SendReply(session, answer->ToReply(push.code), answer_extra_ + push.delay);
  }
}

}  // namespace stand_in
