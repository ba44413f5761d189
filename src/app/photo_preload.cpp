/*
 * Runs one decode at a time on its own std::thread and hands out the result through a future.
 * Starting a new decode or dropping one moves its thread into dropped_, where it is joined once
 * its done flag is set (checked on each Drop) or at destruction. The worker fills the promise,
 * calls ready, and only then sets done, so a thread is joined only after ready has returned.
 */
#include "app/photo_preload.h"

#include <chrono>
#include <exception>

#include "app/error_text.h"
#include "platform/picture_decoder.h"

namespace app {

TPhotoPreload::TPhotoPreload(TDecoder decoder)
    : decoder_(decoder ? std::move(decoder) : TDecoder(&platform::DecodePicture)) {}

TPhotoPreload::TPhotoPreload() : TPhotoPreload(&platform::DecodePicture) {}

// Drop has just moved the current worker into dropped_, so this loop waits for every decode still
// running, however long it takes.
TPhotoPreload::~TPhotoPreload() {
  Drop();
  for (TWorker& worker : dropped_) worker.thread.join();
}

void TPhotoPreload::Start(const QString& name, const std::filesystem::path& file, raster::Size cover,
                          std::function<void()> ready, TFinish finish) {
  Drop();
  std::promise<TDecoded> promise;
  decoded_ = promise.get_future();
  worker_.done = std::make_shared<std::atomic<bool>>(false);
  worker_.thread = std::thread([promise = std::move(promise), decoder = decoder_, name, file, cover,
                                ready = std::move(ready), finish = std::move(finish), done = worker_.done]() mutable {
    TDecoded decoded{name, nullptr, {}};
    try {
      decoded.graphic = decoder(file, cover);
      if (finish && decoded.graphic) decoded.graphic = finish(std::move(decoded.graphic));
    } catch (const std::exception& error) {
      decoded.error = ErrorText(error);
    }
    promise.set_value(std::move(decoded));
    if (ready) ready();
    done->store(true);
  });
}

std::optional<TPhotoPreload::TDecoded> TPhotoPreload::Take(bool wait) {
  if (!decoded_.valid()) return std::nullopt;
  // A zero wait only polls, where get() would block. After get() the future is no longer valid, so
  // a second Take gives nothing until the next Start.
  if (!wait && decoded_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
  return decoded_.get();
}

void TPhotoPreload::Drop() {
  decoded_ = {};
  if (worker_.thread.joinable()) dropped_.push_back(std::move(worker_));
  worker_ = {};
  JoinEnded();
}

void TPhotoPreload::JoinEnded() {
  std::erase_if(dropped_, [](TWorker& worker) {
    if (!worker.done->load()) return false;
    worker.thread.join();
    return true;
  });
}

}  // namespace app
