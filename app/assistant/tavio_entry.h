#pragma once

#include "tavio_answer.h"

#include <QString>
#include <optional>

// One question of the conversation and what became of its answer.
struct TavioEntry {
    explicit TavioEntry(QString question) : question(std::move(question)) {}

    QString question;
    QString partial;                   // the answer so far while it streams
    std::optional<TavioAnswer> answer; // the finished answer
    bool pending = true;
    bool failed = false;
    bool rating = false;               // a rating is being sent
    std::optional<bool> liked;         // the latest rating recorded
};
