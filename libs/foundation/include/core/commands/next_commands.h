#pragma once
// The plain command interfaces of the asynchronous sequences (namespace core::next). Each has
// the single operation Execute; they do not pass through the executor, have no context
// restriction and return their own result type. The asynchronous ones take a cancellation
// token as their last argument and return a task. Frame loop only.
//
//   next::ICommand<TResult>                       TResult Execute()
//   next::ICommand<TParam, TResult>               TResult Execute(TParam)
//   next::IActionCommand<Ps...> (0 to 3)          void Execute(Ps...)
//   next::ICommandAsync<TResult>                  Task<TResult> Execute(token)
//   next::ICommandAsync<TParam, TResult>          Task<TResult> Execute(TParam, token)
//   next::ICommandAsync<TP1, TP2, TResult>        Task<TResult> Execute(TP1, TP2, token)
//   next::IActionCommandAsync<Ps...> (0 to 3)     Task<void> Execute(Ps..., token)

#include "engine/cancellation.h"
#include "engine/task.h"

namespace core::next {

template <class... Ts>
class ICommand;

template <class TResult>
class ICommand<TResult> {
 public:
  virtual ~ICommand() = default;
  virtual TResult Execute() = 0;
};

template <class TParam, class TResult>
class ICommand<TParam, TResult> {
 public:
  virtual ~ICommand() = default;
  virtual TResult Execute(TParam param) = 0;
};

template <class... TParams>
requires(sizeof...(TParams) <= 3) class IActionCommand {
 public:
  virtual ~IActionCommand() = default;
  virtual void Execute(TParams... params) = 0;
};

template <class... Ts>
class ICommandAsync;

template <class TResult>
class ICommandAsync<TResult> {
 public:
  virtual ~ICommandAsync() = default;
  virtual engine::Task<TResult> Execute(engine::CancellationToken token) = 0;
};

template <class TParam, class TResult>
class ICommandAsync<TParam, TResult> {
 public:
  virtual ~ICommandAsync() = default;
  virtual engine::Task<TResult> Execute(TParam param, engine::CancellationToken token) = 0;
};

template <class TParam1, class TParam2, class TResult>
class ICommandAsync<TParam1, TParam2, TResult> {
 public:
  virtual ~ICommandAsync() = default;
  virtual engine::Task<TResult> Execute(TParam1 param1, TParam2 param2,
                                        engine::CancellationToken token) = 0;
};

template <class... TParams>
requires(sizeof...(TParams) <= 3) class IActionCommandAsync {
 public:
  virtual ~IActionCommandAsync() = default;
  virtual engine::Task<void> Execute(TParams... params, engine::CancellationToken token) = 0;
};

}  // namespace core::next
