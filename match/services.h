// What the rules need from outside the match: sound requests, the window's client width
// and the two timers' intervals. Nothing else leaves match/.
#pragma once

#include <string_view>

namespace br {

enum class TimerId { Timer1 = 0, Timer2 = 1 };

class MatchServices {
public:
    virtual void playEffect(std::string_view file) = 0;
    virtual void playFanfare(std::string_view file) = 0;
    virtual int clientWidth() const = 0;
    virtual void setTimerInterval(TimerId timer, int ms) = 0;

protected:
    ~MatchServices() = default;
};

}  // namespace br
